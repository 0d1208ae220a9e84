#include "platform/programs.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace pb {
namespace {

struct Child {
  pid_t pid = 0;
  bool ended = false;
  int status = 0;
};

// Every child the layer has to reap. The reaper thread and the callers
// share it under one mutex; children are only ever waited for by their own
// pid, so a RunProgram that waits (and is not listed here) keeps its child.
struct ProgramTable {
  std::mutex mutex;
  std::condition_variable wake;
  std::map<int64_t, std::shared_ptr<Child>> handles;  // open handles, ended or not
  std::vector<std::shared_ptr<Child>> orphans;        // no handle: reaped, then dropped
  int64_t nextHandle = 1;
  bool reaperStarted = false;
};

// Never destroyed: the reaper thread may still use it while the program
// exits.
ProgramTable& table() {
  static ProgramTable* t = new ProgramTable;
  return *t;
}

// Collects the child's status if it has ended. Called with the mutex held.
void reap(Child& c) {
  if (c.ended) return;
  int status = 0;
  pid_t r = ::waitpid(c.pid, &status, WNOHANG);
  if (r == c.pid) {
    c.ended = true;
    c.status = status;
  } else if (r < 0 && errno == ECHILD) {
    c.ended = true;  // reaped by the system (SIGCHLD ignored)
  }
}

bool anyRunning(ProgramTable& t) {
  for (auto& [h, c] : t.handles)
    if (!c->ended) return true;
  return !t.orphans.empty();
}

void reaperLoop() {
  ProgramTable& t = table();
  std::unique_lock lock(t.mutex);
  for (;;) {
    t.wake.wait(lock, [&] { return anyRunning(t); });
    for (auto& [h, c] : t.handles) reap(*c);
    for (auto& c : t.orphans) reap(*c);
    std::erase_if(t.orphans, [](const std::shared_ptr<Child>& c) { return c->ended; });
    t.wake.wait_for(lock, std::chrono::milliseconds(25));
  }
}

// Hands a child to the reaper. Called with the mutex held.
void watch(ProgramTable& t) {
  if (!t.reaperStarted) {
    std::thread(reaperLoop).detach();
    t.reaperStarted = true;
  }
  t.wake.notify_all();
}

std::string absolute(const std::string& path) {
  return path.empty() || path.front() == '/' ? path : GetCurrentDirectory() + path;
}

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file to run: a name with a "/" as it stands, any other on the search
// path. Made absolute, because the child changes to its working directory
// before the program is loaded.
std::string findProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return isExecutableFile(program) ? absolute(program) : "";
  const char* env = std::getenv("PATH");
  std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t from = 0;
  for (;;) {
    std::size_t colon = path.find(':', from);
    std::string dir = path.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (isExecutableFile(candidate)) return absolute(candidate);
    if (colon == std::string::npos) return "";
    from = colon + 1;
  }
}

// Starts the program; 0 when it could not be started (also when it cannot
// be executed or the working directory cannot be entered: posix_spawn
// reports both before it returns).
pid_t spawn(const std::string& file, const std::vector<std::string>& args, const std::string& workingDirectory) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  // The child starts with no blocked and no ignored signals, whatever the
  // toolkit did to ours.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, file.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : 0;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  return status;
}

std::shared_ptr<Child> findHandle(int64_t handle) {
  ProgramTable& t = table();
  auto it = t.handles.find(handle);
  return it == t.handles.end() ? nullptr : it->second;
}

}  // namespace

std::vector<std::string> SplitParameters(const std::string& parameters) {
  std::vector<std::string> out;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;  // "" is an empty parameter
    } else if (c == ' ' && !quoted) {
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.push_back(word);
  return out;
}

int64_t RunProgram(const std::string& program, const std::string& parameters, const std::string& workingDirectory,
                   int flags) {
  if (program.empty()) return 0;
  std::string file = findProgram(program);
  if (file.empty()) return 0;
  std::vector<std::string> args = SplitParameters(parameters);
  args.insert(args.begin(), program);

  auto child = std::make_shared<Child>();
  child->pid = spawn(file, args, workingDirectory);
  if (child->pid == 0) return 0;
  if (flags & PB_Program_Wait) {
    // Waited for here, by pid; the reaper never sees this child.
    child->status = waitFor(child->pid);
    child->ended = true;
  }

  ProgramTable& t = table();
  std::lock_guard lock(t.mutex);
  if (!(flags & PB_Program_Open)) {
    if (!child->ended) {
      t.orphans.push_back(child);
      watch(t);
    }
    return 1;
  }
  int64_t handle = t.nextHandle++;
  t.handles[handle] = child;
  if (!child->ended) watch(t);
  return handle;
}

int64_t IsProgram(int64_t handle) {
  std::lock_guard lock(table().mutex);
  return findHandle(handle) ? 1 : 0;
}

int64_t ProgramRunning(int64_t handle) {
  std::lock_guard lock(table().mutex);
  auto c = findHandle(handle);
  if (!c) return 0;
  reap(*c);
  return c->ended ? 0 : 1;
}

int64_t ProgramExitCode(int64_t handle) {
  std::lock_guard lock(table().mutex);
  auto c = findHandle(handle);
  if (!c) return 0;
  reap(*c);
  if (!c->ended) return 0;
  if (WIFEXITED(c->status)) return WEXITSTATUS(c->status);
  if (WIFSIGNALED(c->status)) return 128 + WTERMSIG(c->status);
  return 0;
}

int64_t ProgramID(int64_t handle) {
  std::lock_guard lock(table().mutex);
  auto c = findHandle(handle);
  return c ? c->pid : 0;
}

void KillProgram(int64_t handle) {
  std::lock_guard lock(table().mutex);
  auto c = findHandle(handle);
  if (!c) return;
  // Only a child not yet reaped still owns its pid; an ended one's pid may
  // belong to another process by now.
  reap(*c);
  if (!c->ended) ::kill(c->pid, SIGKILL);
}

void CloseProgram(int64_t handle) {
  ProgramTable& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.handles.find(handle);
  if (it == t.handles.end()) return;
  // A program still running goes on; the reaper collects it when it ends.
  if (!it->second->ended) t.orphans.push_back(it->second);
  t.handles.erase(it);
  t.wake.notify_all();
}

}  // namespace pb
