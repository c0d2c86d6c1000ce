#include "foundation/startup.h"

#include <cstring>

#include "foundation/args.h"
#include "foundation/dynarray.h"
#include "foundation/globals.h"
#include "foundation/home.h"
#include "foundation/log.h"
#include "osys/file.h"
#include "osys/paths.h"

namespace {

bool EndsWithIgnoringCase(const STRING& text, const char* ending) {
  int n = static_cast<int>(std::strlen(ending));
  return text.StrLen >= n && text.Right(n) == ending;
}

// Every line of an argument file is one more argument: stripped of blanks
// and tabs at both ends, offered to the logging switches, appended. Empty
// lines are skipped; there is no comment syntax.
void ReadArgumentFile(const STRING& path) {
  LogPrintf("Trying %s\n", path.Buffer);
  if (!OSYS::File::Exists(path.Buffer)) return;
  DYNARRAY lines;
  int n = lines.LoadLines(path.Buffer, false);
  for (int i = 0; i < n; ++i) {
    STRING line = *lines.ItemAt(i);
    if (line.StrLen == 0) continue;
    line.Strip('B', " \t");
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
