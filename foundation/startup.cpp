#include "foundation/startup.h"

#include <cstring>
#include <initializer_list>

#include "foundation/args.h"
#include "foundation/dynarray.h"
#include "foundation/globals.h"
#include "foundation/home.h"
#include "foundation/log.h"
#include "osys/access.h"
#include "osys/file.h"
#include "osys/paths.h"

namespace {

bool EndsWithIgnoringCase(const STRING& text, const char* ending) {
  int n = static_cast<int>(std::strlen(ending));
  return text.StrLen >= n && text.Right(n) == ending;
}

// The file name of a log-opening switch ("/LOGIT:name", "/LOGITKEEP:name",
// "/LOGITHARD:name"); null for any other line.
const char* LogNameIn(const STRING& line) {
  if (line.StrLen < 2 || line.Buffer[0] != '/') return nullptr;
  for (const char* name : {"LOGIT:", "LOGITKEEP:", "LOGITHARD:"}) {
    int n = static_cast<int>(std::strlen(name));
    if (line.StrLen > n && StrICmp(line.Mid(1, n).Buffer, name) == 0) return line.Buffer + 1 + n;
  }
  return nullptr;
}

// A name in the log folder: no folder, no drive, no "." or "..".
bool IsBareName(const char* name) {
  return std::strpbrk(name, "\\/:") == nullptr && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// Whether the line may be taken from an argument file. A log name there is
// a name in the log folder, never a path elsewhere. When the run is elevated
// and a standard user could have written the file, it decides nothing the
// elevated program does unasked: no /SILENT and no /REMOVEALL. /RECOVER
// belongs to the command the installer registers, never to a file: there it
// would turn every start into a recovery that ends the program.
bool TakenFromFile(const STRING& line, bool writableByUsers) {
  const char* logName = LogNameIn(line);
  if (logName != nullptr && !IsBareName(logName)) return false;
  if (line.StrLen > 1 && (line.Buffer[0] == '/' || line.Buffer[0] == '-') && StrICmp(line.Buffer + 1, "RECOVER") == 0)
    return false;
  if (!writableByUsers || line.StrLen < 2 || (line.Buffer[0] != '/' && line.Buffer[0] != '-')) return true;
  return StrICmp(line.Buffer + 1, "SILENT") != 0 && StrICmp(line.Buffer + 1, "REMOVEALL") != 0;
}

// Every line of an argument file is one more argument: stripped of blanks
// and tabs at both ends, offered to the logging switches, appended. Empty
// lines are skipped; there is no comment syntax.
void ReadArgumentFile(const STRING& path) {
  LogPrintf("Trying %s\n", path.Buffer);
  if (!OSYS::File::Exists(path.Buffer)) return;
  const bool writableByUsers = OSYS::RunsElevated() && OSYS::StandardUsersCanChange(path.Buffer);
  DYNARRAY lines;
  int n = lines.LoadLines(path.Buffer, false);
  for (int i = 0; i < n; ++i) {
    STRING line = *lines.ItemAt(i);
    if (line.StrLen == 0) continue;
    line.Strip('B', " \t");
    if (!TakenFromFile(line, writableByUsers)) {
      LogPrintf("%s: %s not taken from an argument file%s\n", path.Buffer, line.Buffer,
                writableByUsers ? " that a standard user can change" : "");
      continue;
    }
    LogSwitch(line.Buffer);
    AddArgument(line.Buffer);
  }
  LogPrintf("Processing %s done\n", path.Buffer);
}

}  // namespace

std::vector<char*> BuildArgumentTable(char* commandLine, const STRING& modulePath) {
  StartDirectory = OSYS::CurrentDirectory();
  HomeDirectory = HomeDirectoryOf(modulePath);
  OSYS::ChangeDirectory(HomeDirectory.Buffer);

  std::vector<char*> argv(ARGUMENT_TABLE_SIZE, nullptr);
  int argc = SplitCommandLine(commandLine, argv.data(), ARGUMENT_MAX);
  // The logging switches act first, so that "/LOGIT" logs everything after it.
  for (int i = 1; i < argc; ++i) LogSwitch(argv[i]);

  ClearArguments();
  AddArgument(modulePath.Buffer);
  for (int i = 1; i < argc; ++i) AddArgument(argv[i]);
  argv[0] = ArgumentTable[0].Buffer;
  argv.resize(argc > 0 ? argc : 1);

  ReadArgumentFile(OSYS::JoinPath(HomeDirectory.Buffer, "commandline.ini"));
  if (EndsWithIgnoringCase(modulePath, ".exe")) {
    ReadArgumentFile(modulePath.Left(modulePath.StrLen - 4) || "_commandline.ini");
  }
  for (int i = 0; i < ArgumentCount(); ++i) {
    LogPrintf("Program Argument %d= %s\n", i, ArgumentTable[i].Buffer);
  }
  return argv;
}
