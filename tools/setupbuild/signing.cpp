/*
 * Signs a file by running osslsigncode as a child process. SignCommand builds its argument list
 * from SIGNING, Run starts it through PATH and waits for it, and SignFile accepts the result only
 * when the exit code is 0 and the output file exists. On Windows each argument is quoted for the C
 * runtime; elsewhere the child's standard output goes to /dev/null.
 */
#include "tools/setupbuild/signing.h"

#include <system_error>
#include <vector>

#include "tools/setupbuild/names.h"

#ifdef _WIN32
#include <process.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace fs = std::filesystem;

namespace SETUPBUILD {

namespace {

// Decided by the extension alone; any other certificate file is passed as a certificate chain with
// a separate key.
bool IsPkcs12(const std::string& certificate) {
  std::string extension = fs::path(certificate).extension().string();
  return SameName(extension, ".p12") || SameName(extension, ".pfx");
}

std::vector<std::string> SignCommand(const SIGNING& signing, const fs::path& in, const fs::path& out) {
  std::vector<std::string> command = {"osslsigncode", "sign", "-h", "sha256", "-n", "Setup"};
  // With PKCS#12 the Key file is read for the password; otherwise it is the private key itself.
  if (IsPkcs12(signing.Certificate))
    command.insert(command.end(), {"-pkcs12", signing.Certificate, "-readpass", signing.Key});
  else
    command.insert(command.end(), {"-certs", signing.Certificate, "-key", signing.Key});
  if (!signing.TimestampUrl.empty()) command.insert(command.end(), {"-ts", signing.TimestampUrl});
  // The input and output paths come last, after every option.
  command.insert(command.end(), {"-in", in.string(), "-out", out.string()});
  return command;
}

// Runs command (looked for on PATH) and waits for it: its exit code, or -1
// when it could not be started.
int Run(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  // The pointers point into command's strings, which outlive the child because Run waits for it.
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
#ifdef _WIN32
  // The C runtime joins the arguments into one command line: each is quoted.
  std::vector<std::string> quoted;
  // Quoting keeps a path that contains spaces as one argument once the runtime joins them.
  for (const std::string& a : command) quoted.push_back("\"" + a + "\"");
  std::vector<char*> quotedArgv;
  for (const std::string& a : quoted) quotedArgv.push_back(const_cast<char*>(a.c_str()));
  quotedArgv.push_back(nullptr);
  // _P_WAIT blocks until the child ends; a negative result means it could not be started.
  intptr_t code = _spawnvp(_P_WAIT, argv[0], quotedArgv.data());
  return code < 0 ? -1 : static_cast<int>(code);
#else
  // Its "Succeeded" on standard output is noise; its errors stay.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the child's descriptor 1 is redirected; standard error stays shared with setupbuild.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace

bool SignFile(const SIGNING& signing, const fs::path& in, const fs::path& out, std::string* error) {
  std::error_code ec;
  // Removing out first means an old file left there cannot pass the existence check below.
  fs::remove(out, ec);
  int code = Run(SignCommand(signing, in, out));
  if (code == 0 && fs::is_regular_file(out, ec)) return true;
  *error = code < 0 ? std::string("osslsigncode cannot be started (is it installed?)")
                    : "osslsigncode could not sign " + in.string() + " (exit code " + std::to_string(code) + ")";
  // A failed run may leave a partial file, which is removed so that out never exists after a
  // failure.
  fs::remove(out, ec);
  return false;
}

}  // namespace SETUPBUILD
