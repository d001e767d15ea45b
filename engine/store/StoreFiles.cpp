/*
 * Judges a store's files by reading their raw bytes, without opening a database connection;
 * SQLite's header serves only for its result codes. The two inspectors return a reason as text,
 * and an empty string means nothing wrong was found. The log inspector replays the checksum chain
 * frame by frame. The move and copy functions pick an unused name first and report trouble through
 * their arguments, so nothing here keeps state between calls.
 */
#include "engine/store/StoreFiles.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine::store_files {

namespace {

namespace fs = std::filesystem;

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 4608 & 4607
// leaves 4096 and is refused.
bool PowerOfTwoPage(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

std::vector<unsigned char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The write-ahead log's running checksum over 32-bit words, in the byte order its magic names.
void Checksum(bool bigEndianWords, const unsigned char* bytes, std::size_t count, std::uint32_t& s1,
              std::uint32_t& s2) {
  // Eight bytes go in per round and a shorter tail would be ignored; the callers pass 24, 8 or a
  // page size, all multiples of eight. The sums are updated in place, so consecutive calls
  // continue one chain.
  for (std::size_t i = 0; i + 8 <= count; i += 8) {
    std::uint32_t a, b;
    if (bigEndianWords) {
      a = BigEndian32(bytes + i);
      b = BigEndian32(bytes + i + 4);
    } else {
      a = std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8 | std::uint32_t(bytes[i + 2]) << 16 |
          std::uint32_t(bytes[i + 3]) << 24;
      b = std::uint32_t(bytes[i + 4]) | std::uint32_t(bytes[i + 5]) << 8 | std::uint32_t(bytes[i + 6]) << 16 |
          std::uint32_t(bytes[i + 7]) << 24;
    }
    // Order matters: s2 takes in the s1 just updated. From zero sums, words 1 and 2 give s1 = 1,
    // then s2 = 3. Overflow wraps, as the format expects.
    s1 += a + s2;
    s2 += b + s1;
  }
}

// Two incidents within one second would share a name, so a counter is appended until neither the
// file nor its log exists.
std::string FreeAsideName(const std::string& path) {
  const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

}  // namespace

std::string DamagedHeader(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0) return {};
  std::ifstream in(path, std::ios::binary);
  unsigned char h[100] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (in.gcount() < 100) return "the file is shorter than a database header";
  // Sixteen bytes are compared because the literal's closing zero byte is part of the signature.
  if (std::memcmp(h, "SQLite format 3", 16) != 0) return "the file does not start as a database";
  std::uint32_t page = std::uint32_t(h[16]) << 8 | h[17];
  // The field has two bytes and cannot hold 65536, so the format stores 1 for it.
  if (page == 1) page = 65536;
  if (!PowerOfTwoPage(page)) return "page size " + std::to_string(page) + " in the header";
  // SQLite opens a file with a higher write version read-only, and refuses a higher read version.
  if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2)
    return "file format versions " + std::to_string(h[18]) + "/" + std::to_string(h[19]) + " in the header";
  if (h[21] != 64 || h[22] != 32 || h[23] != 32) return "payload fractions in the header";
  // SQLite needs at least 480 usable bytes per page, so a 512-byte page may reserve 32 at most.
  // The page check above keeps this subtraction from wrapping.
  if (h[20] > page - 480) return "reserved space in the header";
  const std::uint32_t schemaFormat = BigEndian32(h + 44);
  if (schemaFormat > 4) return "unsupported schema format " + std::to_string(schemaFormat);
  const std::uint32_t encoding = BigEndian32(h + 56);
  if (encoding > 3) return "text encoding " + std::to_string(encoding) + " in the header";
  return {};
}

std::string DamagedLog(const std::string& walPath) {
  std::error_code ec;
  const auto size = fs::file_size(walPath, ec);
  if (ec || size == 0) return {};
  const std::vector<unsigned char> wal = ReadAll(walPath);
  if (wal.size() < 32) return "the write-ahead log is shorter than its header";
  const std::uint32_t magic = BigEndian32(wal.data());
  if (magic != 0x377f0682 && magic != 0x377f0683) return "the write-ahead log does not start as one";
  // The low bit picks the byte order of the checksummed words only; the header fields themselves
  // are big-endian either way.
  const bool bigEndianWords = (magic & 1) != 0;
  if (BigEndian32(wal.data() + 4) != 3007000) return "unknown write-ahead log version";
  const std::uint32_t page = BigEndian32(wal.data() + 8);
  if (!PowerOfTwoPage(page)) return "page size " + std::to_string(page) + " in the write-ahead log";
  std::uint32_t s1 = 0, s2 = 0;
  // The header's sum covers its first 24 bytes and also seeds the first frame's, so s1 and s2
  // carry on into the loop below.
  Checksum(bigEndianWords, wal.data(), 24, s1, s2);
  if (s1 != BigEndian32(wal.data() + 24) || s2 != BigEndian32(wal.data() + 28))
    return "the write-ahead log's header fails its checksum";
  const std::uint32_t salt1 = BigEndian32(wal.data() + 16), salt2 = BigEndian32(wal.data() + 20);

  // SQLite keeps frames up to the first that fails; that is only right if no commit follows.
  const std::size_t frameSize = 24 + std::size_t(page);
  // Division drops an incomplete last frame: with 4096-byte pages a frame takes 4120 bytes, so a
  // 10000-byte log counts as two.
  std::size_t frames = (wal.size() - 32) / frameSize;
  std::size_t firstBad = frames;
  for (std::size_t n = 0; n < frames; ++n) {
    const unsigned char* f = wal.data() + 32 + n * frameSize;
    const bool salted = BigEndian32(f + 8) == salt1 && BigEndian32(f + 12) == salt2;
    // Works on copies, so the chain advances only past a frame that passes.
    std::uint32_t c1 = s1, c2 = s2;
    // The sum covers the page number, the commit field and the page data but not the salts, which
    // is why those are compared separately.
    Checksum(bigEndianWords, f, 8, c1, c2);
    Checksum(bigEndianWords, f + 24, page, c1, c2);
    if (!salted || BigEndian32(f) == 0 || c1 != BigEndian32(f + 16) || c2 != BigEndian32(f + 20)) {
      firstBad = n;
      break;
    }
    s1 = c1;
    s2 = c2;
  }
  // Each sum builds on the one before, so past the break only the salts and the commit field are
  // consulted. If frame 3 of 5 fails and frame 5 is a commit with the current salts, frame 3 is
  // reported.
  for (std::size_t n = firstBad; n < frames; ++n) {
    const unsigned char* f = wal.data() + 32 + n * frameSize;
    const bool salted = BigEndian32(f + 8) == salt1 && BigEndian32(f + 12) == salt2;
    const bool commit = BigEndian32(f + 4) != 0;
    // The failing frame itself may be a commit torn by a kill, or a frame left over from before
    // SQLite started the log again (an earlier salt): only a sound commit after it is lost.
    if (commit && salted && n > firstBad)
      return "frame " + std::to_string(firstBad + 1) + " of the write-ahead log fails its checksum before a commit";
  }
  return {};
}

bool IsDamageCode(int code, const std::string& message) {
  // Extended codes keep the primary one in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT) return true;
  return primary == SQLITE_ERROR && (message.find("unsupported file format") != std::string::npos ||
                                     message.find("malformed") != std::string::npos);
}

bool MoveAside(const std::string& path, std::string& aside, std::string& problem) {
  aside = FreeAsideName(path);
  std::error_code ec;
  // The database goes first, so a failure here leaves everything in place. A failure in the loop
  // below returns false with the database already renamed.
  fs::rename(path, aside, ec);
  if (ec) {
    problem = "rename to " + aside + ": " + ec.message();
    return false;
  }
  for (const char* companion : kCompanions) {
    const std::string from = path + companion;
    // Looks at the link itself, so a symbolic link with no target is still moved.
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + companion, ec);
    if (ec) {
      problem = "rename " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool CopyAside(const std::string& path, std::string& aside, std::string& problem) {
  aside = FreeAsideName(path);
  std::error_code ec;
  // The shared-memory file is left out because SQLite can rebuild it from the log. An existing
  // target makes the copy fail instead of being overwritten.
  for (const std::string suffix : {"", "-wal"}) {
    const std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::copy_file(from, aside + suffix, ec);
    if (ec) {
      problem = "copy " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace engine::store_files
