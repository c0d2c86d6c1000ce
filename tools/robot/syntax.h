// The commands of the script language and how a tokenized line becomes a
// step: the command, its positional arguments and its options (name=value).
// A script is checked whole before its first step runs, so a typing error
// on line 40 does not leave a program half driven.
#pragma once

#include "tools/robot/script.h"
#include "tools/robot/session.h"

#include <string>
#include <vector>

namespace robot {

struct Command {
  const char* name;
  int min_positional;
  int max_positional;   // -1: any number
  const char* options;  // the option names it takes, blank-separated
  // Options are taken only before the first positional argument; everything
  // after it is an argument (a program's command line).
  bool options_lead;
  Outcome (*run)(Session& session, const Args& args);
  // Checks of the arguments that can be made before running; may be null.
  bool (*check)(const std::vector<Token>& positional, std::string* error);
};

// A script file: the main script, or one that an include brought in with
// its parameters. Steps point at the file they were written in.
struct Scope {
  const Scope* parent = nullptr;  // the including file; null for the main script
  std::string script;             // the file's name as given, for reports
  int include_line = 0;           // the line of the include in the parent
  // NAME and the value as written in the including file, variables not yet
  // expanded: they are expanded in the parent's scope when a step uses them.
  std::vector<std::pair<std::string, std::string>> parameters;

  // "walk.robot (included from new.robot:12)", for reports.
  std::string Where(int line) const;
};

struct Step {
  int line = 0;
  std::string source;
  const Scope* scope = nullptr;
  const Command* command = nullptr;
  std::vector<Token> positional;
  std::vector<Token> options;
};

const Command* FindCommand(const std::string& name);

// Turns one command line into a step; false with *error when it is not a
// valid command.
bool BuildStep(const ScriptLine& line, Step* step, std::string* error);

}  // namespace robot
