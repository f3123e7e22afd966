#include "platform/program_launch.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>

#include "platform/paths.h"

namespace platform {

#ifdef _WIN32
bool LaunchProgram(const std::string& program, const std::string& argument, LaunchMode mode) {
  // Both quoted: the argument is one path, which may hold blanks.
  std::wstring command = L"\"" + PathFromUtf8(program).wstring() + L"\" \"" + PathFromUtf8(argument).wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  bool ok = true;
  if (mode == LaunchMode::Wait) {
    DWORD code = 1;
    ok = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
         GetExitCodeProcess(process.hProcess, &code) && code == 0;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok;
}
#else

namespace {

// In the child: only calls that are safe after fork.
[[noreturn]] void ExecProgram(const char* program, char* const argv[]) {
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
  }
  ::execvp(program, argv);
  ::_exit(127);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

bool LaunchProgram(const std::string& program, const std::string& argument, LaunchMode mode) {
  // Built before the fork: the child must not allocate.
  std::string program_copy = program, argument_copy = argument;
  char* argv[] = {program_copy.data(), argument_copy.data(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (mode == LaunchMode::Wait) ExecProgram(argv[0], argv);
    // Detached: a grandchild runs the program and is adopted by init once this child ends.
    const pid_t grandchild = ::fork();
    if (grandchild == 0) ExecProgram(argv[0], argv);
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  const int status = WaitFor(child);
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

}  // namespace platform
