/*
 * Runs jobs in forked copies, a limited number at a time, and gathers their raw results through
 * one pipe per copy. The outer loop tops up the running copies, then waits in collectOne until at
 * least one has a result or has died, which frees a place for the next index.
 */
#include "tools/levelcheck/ForkMap.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace levelcheck {

namespace {

// RUSAGE_CHILDREN counts only children already waited for, over the whole life of the process, so
// the caller takes a difference.
double ChildrenCpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

bool ReadAll(int fd, char* to, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, to + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += size_t(n);
  }
  return true;
}

struct Running {
  size_t index;
  int fd;
};

}  // namespace

bool ForkMapRaw(size_t count, int parallel, size_t size, void* results, const std::function<void(size_t, void*)>& job,
                ForkStats* stats) {
  // With 0 the loop below would start no copy and leave at once with nothing run.
  if (parallel < 1) parallel = 1;
  const double cpuBefore = ChildrenCpu();
  std::fflush(nullptr);  // nothing buffered may be written twice by the copies
  std::map<pid_t, Running> running;
  bool ok = true;
  size_t next = 0;
  auto* out = static_cast<char*>(results);

  // The result is read as soon as the copy has written it: a copy that fills
  // the pipe while nobody reads would never exit.
  auto collectOne = [&]() {
    std::vector<pollfd> fds;
    std::vector<pid_t> pids;
    for (const auto& [pid, r] : running) {
      fds.push_back({r.fd, POLLIN, 0});
      pids.push_back(pid);
    }
    while (poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      // A copy that dies closes its pipe, which shows as POLLHUP; ReadAll then meets the end early
      // and returns false.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const Running r = running[pids[i]];
      if (!ReadAll(r.fd, out + r.index * size, size)) ok = false;
      close(r.fd);
      int status = 0;
      while (waitpid(pids[i], &status, 0) < 0 && errno == EINTR) {
      }
      // Catches death by a signal, such as abort, and the exit code 3 of a failed write.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
      running.erase(pids[i]);
      if (stats) ++stats->jobs;
    }
  };

  while (next < count || !running.empty()) {
    while (next < count && int(running.size()) < parallel) {
      int pipeFds[2];
      if (pipe(pipeFds) != 0) return false;
      const pid_t pid = fork();
      // Copies already running are still collected, and the same index is tried again after that;
      // with none running the loop ends.
      if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        ok = false;
        break;
      }
      if (pid == 0) {
        close(pipeFds[0]);
        std::vector<char> buffer(size);
        std::memcpy(buffer.data(), out + next * size, size);
        job(next, buffer.data());
        size_t sent = 0;
        while (sent < size) {
          const ssize_t n = write(pipeFds[1], buffer.data() + sent, size - sent);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) _exit(3);
          sent += size_t(n);
        }
        _exit(0);  // no destructors: the copy shares the caller's files and store
      }
      // Closed before the next fork, so that the copy holds the only write end and its exit ends
      // the stream.
      close(pipeFds[1]);
      running[pid] = {next, pipeFds[0]};
      ++next;
    }
    if (running.empty()) break;
    collectOne();
  }
  if (stats) stats->childCpuSeconds += ChildrenCpu() - cpuBefore;
  return ok;
}

}  // namespace levelcheck
