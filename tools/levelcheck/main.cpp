// levelcheck: searches a level for wins cheaper than its three stars, measures
// how forgiving its recorded solution is, finds and records three-star
// solutions, and tables a whole mode.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessBackend.h"
#include "game/data/StoreKeys.h"
#include "game/menus/SceneNames.h"
#include "tools/levelcheck/LevelSession.h"
#include "tools/levelcheck/Plan.h"
#include "tools/levelcheck/Search.h"

namespace {

using namespace levelcheck;
namespace fs = std::filesystem;

// The defaults for step, beam, holds and gaps are written out by hand here and must change
// together with SearchOptions.
const char* kUsage =
    "usage: levelcheck [options] MODE LEVEL|all\n"
    "  MODE LEVEL        search for a win with fewer bombs than the level's "
    "three stars, and\n"
    "                    measure how forgiving its recorded solution is\n"
    "  MODE all          the same for every level of the mode, written as a "
    "table (--table)\n"
    "  --solve           find a three-star win and write it as the level's "
    "replay (--out)\n"
    "  --speed           play the recorded solution on one core and print the "
    "speed\n"
    "  --prepare DIR     make DIR a data folder that opens MODE LEVEL, for "
    "blastlab --data-dir\n"
    "options:\n"
    "  --jobs N          parallel plays (default: every core); the answer does "
    "not depend on it\n"
    "  --step S          grid spacing of blast points in world units (default "
    "0.2)\n"
    "  --beam K          closest misses carried to the next blast (default "
    "12)\n"
    "  --holds A,B,..    hold times in seconds (default 0.05,0.3,0.55,0.8)\n"
    "  --gaps A,B,..     seconds from a release to the next press (default "
    "0.4,1.5)\n"
    "  --depth N         search up to N blasts instead of three stars' count "
    "less one\n"
    "  --replays DIR     the recorded solutions (default "
    "tests/data/replays/levels)\n"
    "  --table FILE      where MODE all writes its table (default "
    "tools/levelcheck/tables/MODE.md)\n"
    "  --out FILE        where --solve writes (default the level's replay in "
    "--replays)\n";

// An empty path means that the default is worked out where it is used, since it depends on the
// mode or the level.
struct Args {
  std::string mode, level;
  bool solve = false, speed = false;
  // Negative means that the level's gold bombs decide: one less than them for a check, all of them
  // for --solve.
  int depth = -1;
  std::string replays = BLASTLAB_LEVEL_REPLAY_DIR;
  std::string table, out, prepare;
  SearchOptions search;
};

// A part that is not a number becomes 0, as atof gives no error. An empty list gives an empty
// vector, which Parse refuses.
std::vector<double> Numbers(const std::string& list) {
  std::vector<double> values;
  std::stringstream in(list);
  std::string part;
  while (std::getline(in, part, ',')) values.push_back(std::atof(part.c_str()));
  return values;
}

// False also stands for --help, so main prints the usage and returns 2 in both cases.
bool Parse(int argc, char** argv, Args& a) {
  // sysconf returns -1 when it cannot tell, and the search needs at least one job.
  a.search.jobs = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i past the value it takes, so the loop does not read that value as an option. It must
    // be called once for each option that has a value.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--solve") a.solve = true;
    else if (arg == "--speed") a.speed = true;
    else if (arg == "--jobs") a.search.jobs = std::max(1, std::atoi(value().c_str()));
    else if (arg == "--step") a.search.step = std::atof(value().c_str());
    else if (arg == "--beam") a.search.beam = std::max(1, std::atoi(value().c_str()));
    else if (arg == "--holds") a.search.holds = Numbers(value());
    else if (arg == "--gaps") a.search.gaps = Numbers(value());
    else if (arg == "--depth") a.depth = std::atoi(value().c_str());
    else if (arg == "--replays") a.replays = value();
    else if (arg == "--table") a.table = value();
    else if (arg == "--out") a.out = value();
    else if (arg == "--prepare") a.prepare = value();
    else if (arg == "--help" || arg == "-h") return false;
    else if (!arg.empty() && arg[0] == '-') {
      // Whatever starts with a dash and is not known ends here, a negative level number included.
      std::fprintf(stderr, "levelcheck: unknown option %s\n", arg.c_str());
      return false;
    } else rest.push_back(arg);
  }
  // The step divides the view's size, so it cannot be 0, and blast points are rounded to 0.01
  // units, so a finer grid would only repeat points.
  if (rest.size() != 2 || a.search.step <= 0.01 || a.search.holds.empty() || a.search.gaps.empty()) return false;
  a.mode = rest[0];
  a.level = rest[1];
  return true;
}

// Processor time of this process alone. Forked plays are not in it, which is why CheckLevel takes
// its processor time from the searcher's stats.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Only the difference between two calls has a meaning. The steady clock keeps that difference
// right when the system's time is changed.
double WallSeconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// For the mode rescue and level 7 this is "rescue-7.txt" in the replay folder.
std::string ReplayPath(const Args& a, int n) { return a.replays + "/" + a.mode + "-" + std::to_string(n) + ".txt"; }

// False leaves text as it was. An empty file is still a success and gives an empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Returns 0 for a table that cannot be read as well as for a mode that is not in it; CheckMode
// reports both in the same way.
int LevelCount(const std::string& mode) {
  const std::string path = std::string(BLASTLAB_DEFAULT_CONTENT_DIR) + "/tables/GameModes.json";
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file gives a discarded value instead of a throw,
  // and the next line tests for it.
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (table.is_discarded() || !table.contains("GameModesDirectory")) return 0;
  for (const auto& entry : table["GameModesDirectory"])
    if (entry.value("mode", "") == mode) return entry.value("lvls", 0);
  return 0;
}

// What the checker says of one level.
struct Row {
  int number = 0;
  bool loaded = false;
  std::string error;
  int normal = 0, gold = 0;
  bool hasSolution = false, solutionWins = false;
  int solutionBombs = 0;
  int solutionStars = 0;
  Forgiveness forgiving;
  // Stays false when the solution is missing, does not win or is not made of plain down/up pairs.
  // The table then shows a dash, which is not the same as 0%.
  bool forgivingMeasured = false;
  SearchResult cheaper;
  int depth = 0;
  // Wall time for the level, game time played, and processor time of the forked plays.
  double seconds = 0, simSeconds = 0, cpuSeconds = 0;
  // A level without a recorded solution fails too, since solutionWins stays false.
  bool ok() const { return loaded && solutionWins && solutionStars == 3 && !cheaper.found; }
};

// With 2 gold and 6 normal bombs, up to 2 used give three stars, 3 or 4 give two, 5 to 7 give one,
// and all 8 give none. The division drops the remainder, so 5 normal bombs add only 1 to the
// two-star limit. The gold test comes first, so a level with no normal bombs still gives three
// stars when all its gold is used.
int Stars(int used, int gold, int normal) {
  if (used <= gold) return 3;
  if (used <= gold + normal / 3) return 2;
  return used != gold + normal ? 1 : 0;
}

// Reads the level's bomb counts, plays the recorded solution if there is one, then searches for a
// cheaper win. The search runs even when the solution is missing or loses, so each level that
// loads gets a full row.
Row CheckLevel(const Args& a, int n) {
  Row row;
  row.number = n;
  const double wall0 = WallSeconds();
  const LevelId id{a.mode, n};
  {
    LevelSession s(id);
    if (!s.loaded()) {
      // The rest of the row keeps its defaults, so ok() is false and the printers show only this
      // error.
      row.error = s.errors().empty() ? "did not load" : s.errors().front();
      return row;
    }
    row.loaded = true;
    row.normal = s.normalBombs();
    row.gold = s.goldBombs();
  }
  Searcher searcher(id, a.search);
  std::string text;
  if (ReadFile(ReplayPath(a, n), text)) {
    row.hasSolution = true;
    LevelSession s(id);
    s.AddReplay(text, ReplayPath(a, n));
    const Outcome o = s.Finish(a.search.tail);
    row.solutionWins = o.won;
    row.solutionBombs = o.bombsUsed;
    row.solutionStars = o.won ? Stars(o.bombsUsed, row.gold, row.normal) : 0;
    row.simSeconds += s.now();
    Plan plan;
    // Only a winning solution has a margin to measure, and a drag has no single point that could
    // be moved.
    if (o.won && PlanFromReplay(text, plan)) {
      row.forgiving = searcher.Forgive(plan);
      row.forgivingMeasured = true;
    }
  }
  // Three stars allow as many bombs as there is gold, so a cheaper win has at least one less: 3
  // gold bombs mean a search of up to 2 blasts. With 1 gold bomb the depth is 0 and only the
  // untouched level is played.
  row.depth = a.depth >= 0 ? a.depth : row.gold - 1;
  row.cheaper = searcher.Search(row.depth);
  row.seconds = WallSeconds() - wall0;
  row.simSeconds += searcher.simSeconds();
  row.cpuSeconds = searcher.stats().childCpuSeconds;
  return row;
}

// 24 wins in 32 tries read "75% (24/32)"; with no tries the share is 0.
std::string Percent(const Forgiveness& f) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f%% (%d/%d)", f.share() * 100, f.wins, f.tries);
  return text;
}

std::string CheaperText(const Row& r) {
  if (r.cheaper.found) {
    // The first win in search order stands for all. A level that wins untouched has one empty plan
    // here, which reads as 0 bombs and "no blast".
    std::string plan = r.cheaper.wins.empty() ? "" : Describe(r.cheaper.wins.front());
    return "**" + std::to_string(r.cheaper.bombs) + " bomb(s)**: " + plan;
  }
  // At this depth Search played the level once with no blast and tried nothing else.
  if (r.depth <= 0) return "none (left alone it does not win)";
  return "none with " + std::to_string(r.depth) + (r.depth == 1 ? " blast" : " blasts or fewer");
}

std::string SolutionText(const Row& r) {
  // Must come before the test for a win, because solutionWins is false for a missing file too.
  if (!r.hasSolution) return "missing";
  if (!r.solutionWins) return "**does not win**";
  return std::to_string(r.solutionBombs) + " bomb(s), " + std::to_string(r.solutionStars) + " stars";
}

// Game seconds for each processor second: 1200 in 4 give 300. Without any measured time it gives 0
// rather than divide by zero.
double Speed(const Row& r) { return r.cpuSeconds > 0 ? r.simSeconds / r.cpuSeconds : 0; }

void PrintRow(const Row& r, const std::string& mode) {
  if (!r.loaded) {
    std::printf("%s %d: %s\n", mode.c_str(), r.number, r.error.c_str());
    return;
  }
  std::printf("%s %d: bombs %d + %d gold, three stars with %d\n", mode.c_str(), r.number, r.normal, r.gold, r.gold);
  std::printf("  solution: %s%s%s\n", SolutionText(r).c_str(), r.forgivingMeasured ? ", forgiving " : "",
              r.forgivingMeasured ? Percent(r.forgiving).c_str() : "");
  std::printf("  cheaper win: %s (%ld plays)\n", CheaperText(r).c_str(), r.cheaper.runs);
  std::printf("  %.1f s, %.0f game seconds played, %.0fx real time per core\n", r.seconds, r.simSeconds, Speed(r));
  // Output to a pipe or file is held back in blocks, so without this a long run over a mode would
  // show no progress.
  std::fflush(stdout);
}

// Both forms must fill the nine columns of the heading in CheckMode; a level that did not load has
// seven empty cells after its error.
std::string TableRow(const Row& r) {
  char text[1024];
  if (!r.loaded) {
    std::snprintf(text, sizeof text, "| %d | %s | | | | | | | |\n", r.number, r.error.c_str());
    return text;
  }
  std::snprintf(text, sizeof text, "| %d | %d + %d | %d | %s | %s | %s | %ld | %.1f | %.0f |\n", r.number, r.normal,
                r.gold, r.gold, SolutionText(r).c_str(), r.forgivingMeasured ? Percent(r.forgiving).c_str() : "-",
                CheaperText(r).c_str(), r.cheaper.runs, r.seconds, Speed(r));
  return text;
}

// Returns 0 when each level passes, 1 when some need a look, and 2 when the mode has no levels.
int CheckMode(const Args& a) {
  const int count = LevelCount(a.mode);
  if (count <= 0) {
    std::fprintf(stderr, "levelcheck: the game-mode table has no levels for '%s'\n", a.mode.c_str());
    return 2;
  }
  const std::string path =
      a.table.empty() ? std::string(BLASTLAB_LEVELCHECK_DIR) + "/tables/" + a.mode + ".md" : a.table;
  const double wall0 = WallSeconds();
  // The rows are gathered apart from the text because the paragraph above them quotes totals that
  // are known only after the last level. The table file is thus written once, at the end.
  std::string rows;
  int bad = 0;
  double sim = 0, cpu = 0;
  for (int n = 1; n <= count; ++n) {
    const Row r = CheckLevel(a, n);
    PrintRow(r, a.mode);
    rows += TableRow(r);
    // Levels that did not load are counted here as well.
    if (!r.ok()) ++bad;
    sim += r.simSeconds;
    cpu += r.cpuSeconds;
  }
  char head[1024];
  std::snprintf(head, sizeof head,
                "# Level check: %s\n\n"
                "Written by `levelcheck %s all` (grid %.2f, holds",
                a.mode.c_str(), a.mode.c_str(), a.search.step);
  // Copied out at once, because head is filled again for the second half of the paragraph.
  std::string text = head;
  // to_string writes six decimals, so 0.05 becomes "0.050000" and the first four characters give
  // "0.05".
  for (double h : a.search.holds) text += " " + std::to_string(h).substr(0, 4);
  text += ", gaps";
  for (double g : a.search.gaps) text += " " + std::to_string(g).substr(0, 4);
  std::snprintf(head, sizeof head,
                ", beam %d). Three stars take at most the level's gold bombs; "
                "the search tries every blast "
                "with fewer, and \"Forgiving\" is the share of taps 0.15 and "
                "0.3 units from each blast of the "
                "recorded solution that still win. %d of %d levels need a "
                "look. %.0f s in all, %.0f game "
                "seconds played at %.0fx real time per core.\n\n",
                a.search.beam, bad, count, WallSeconds() - wall0, sim, cpu > 0 ? sim / cpu : 0);
  text += head;
  text +=
      "| Level | Bombs | 3 stars with | Solution | Forgiving | Cheaper win "
      "| Plays | Seconds | x real time |\n";
  text += "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
  text += rows;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
  std::printf("table: %s (%d of %d levels need a look)\n", path.c_str(), bad, count);
  return bad ? 1 : 0;
}

// Returns 0 once the replay is written, 1 when there is nothing to write or the file fails, and 2
// when the level does not load.
int Solve(const Args& a, int n) {
  const LevelId id{a.mode, n};
  int gold = 0;
  {
    // Opened only for the gold count, and closed with the block before the searcher opens sessions
    // of its own.
    LevelSession s(id);
    if (!s.loaded()) {
      std::fprintf(stderr, "levelcheck: %s: %s\n", id.Name().c_str(),
                   s.errors().empty() ? "did not load" : s.errors()[0].c_str());
      return 2;
    }
    gold = s.goldBombs();
  }
  const double wall0 = WallSeconds();
  Searcher searcher(id, a.search);
  const SearchResult r = searcher.Search(a.depth >= 0 ? a.depth : gold);
  // Search reports an untouched win as one empty plan. Without this test it would pass as a
  // solution and be written as a replay with no blasts.
  if (r.found && !r.wins.empty() && r.wins.front().empty()) {
    std::printf("%s: the level wins with no blast at all: it needs a fix before a solution\n", id.Name().c_str());
    return 1;
  }
  if (!r.found || r.wins.empty()) {
    std::printf(
        "%s: no three-star win found with up to %d blasts (%ld plays, "
        "%.1f s)\n",
        id.Name().c_str(), r.blastsSearched, r.runs, WallSeconds() - wall0);
    return 1;
  }
  Forgiveness f;
  // Neither list is empty by now, so the index is valid. The limit of 8 bounds the cost: at 16
  // plays a blast, wins of two blasts take at most 256 plays.
  const size_t best = searcher.MostForgiving(r.wins, 8, &f);
  const Plan& plan = r.wins[best];
  // Without --out this is the recorded solution's own path, and opening it for writing replaces
  // what was there.
  const std::string path = a.out.empty() ? ReplayPath(a, n) : a.out;
  std::ofstream out(path);
  out << "# " << a.mode << " level " << n << ": " << plan.size() << " blast(s), found by levelcheck --solve\n"
      << ReplayText(plan);
  std::printf(
      "%s: %zu win(s) with %d bomb(s); wrote the most forgiving (%s) "
      "to %s: %s (%ld plays, %.1f s)\n",
      id.Name().c_str(), r.wins.size(), r.bombs, Percent(f).c_str(), path.c_str(), Describe(plan).c_str(), r.runs,
      WallSeconds() - wall0);
  // A file that could not be opened leaves the stream failed, which shows in the exit code.
  return out ? 0 : 1;
}

// The recorded solution again and again in this process, level load included,
// on one core.
int Speed(const Args& a, int n) {
  std::string text;
  if (!ReadFile(ReplayPath(a, n), text)) {
    std::fprintf(stderr, "levelcheck: no replay at %s\n", ReplayPath(a, n).c_str());
    return 2;
  }
  const LevelId id{a.mode, n};
  double played = 0;
  int plays = 0;
  const double cpu0 = CpuSeconds();
  // Goes on until both 2 seconds and 3 plays are reached, so that one odd play weighs little.
  // Plays of 0.5 seconds run 4 times, plays of 1.5 seconds 3 times. It also keeps the divisor
  // below well above zero.
  while (CpuSeconds() - cpu0 < 2 || plays < 3) {
    LevelSession s(id);
    if (!s.loaded()) return 2;
    s.AddReplay(text, ReplayPath(a, n));
    s.Finish(a.search.tail);
    played += s.now();
    ++plays;
  }
  const double cpu = CpuSeconds() - cpu0;
  std::printf(
      "%s: %d plays, %.1f game seconds in %.2f s of processor time: "
      "%.0fx real time on one core\n",
      id.Name().c_str(), plays, played, cpu, played / cpu);
  return 0;
}

// A saved progress that plays the level when the mode's scene opens, as a
// returning player.
int Prepare(const Args& a, int n) {
  std::error_code ec;
  fs::create_directories(a.prepare, ec);
  engine::EngineConfig config;
  config.dataDir = a.prepare;
  // The engine has to exist before the keys are written, the same order as in LevelSession.
  engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
  game::keys::Level.Write(n);
  game::keys::Mode.Write(a.mode);
  game::keys::TutorialOverlay(a.mode).Write(1);
  const char* scene = game::scenes::OfMode(a.mode);
  // An unknown mode prints "?" as its scene and returns 2, though the keys have been written by
  // then.
  std::printf("build/blastlab --scene %s --data-dir %s\n", scene ? scene : "?", a.prepare.c_str());
  return scene ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, a)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The condition groups as (solve or speed), since || binds tighter than ?:. Neither works on a
  // whole mode, so they return 2 here.
  if (a.level == "all") return a.solve || a.speed ? 2 : CheckMode(a);
  const int n = std::atoi(a.level.c_str());
  // atoi gives 0 for text that is not a number, so a mistyped level gets the usage too.
  if (n <= 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The order settles which one runs when several are given: --prepare before --solve, and --solve
  // before --speed.
  if (!a.prepare.empty()) return Prepare(a, n);
  if (a.solve) return Solve(a, n);
  if (a.speed) return Speed(a, n);
  const Row r = CheckLevel(a, n);
  PrintRow(r, a.mode);
  // A single level that does not load returns 1 here, like one that needs a look.
  return r.ok() ? 0 : 1;
}
