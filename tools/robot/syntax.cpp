/*
 * Turns a tokenized script line into a Step. It looks up the first token in the kCommands table,
 * then sorts the remaining tokens into positional arguments and name=value options. Each option is
 * held to the command's blank-separated option list, and timeout values are parsed up front. The
 * positional count is held to the command's bounds, and the command's own check function, when it
 * has one, runs last. Scope::Where builds the location text for reports by walking the include
 * chain.
 */
#include "tools/robot/syntax.h"

#include "tools/robot/commands.h"
#include "tools/robot/text_util.h"

#include <sstream>

namespace robot {

namespace {

// One row per command, in the column order of the header comment. FindCommand returns the first
// row whose name matches exactly, so names must be distinct. A max of -1 lifts the upper bound,
// and an empty options string makes every token after the name positional.
const Command kCommands[] = {
  // name          args   options                           lead  run            check
  {"start",        1, -1, "cwd",                            true,  RunStart,      nullptr},
  {"run",          1, -1, "cwd exit timeout",               true,  RunRun,        nullptr},
  {"wait-exit",    0, 1,  "timeout",                        false, RunWaitExit,   CheckInteger},
  {"wait-window",  0, 1,  "title class id timeout",         false, RunWaitWindow, nullptr},
  {"wait-dialog",  1, 1,  "title class timeout",            false, RunWaitDialog, CheckInteger},
  {"wait-gone",    0, 0,  "title class id timeout",         false, RunWaitGone,   nullptr},
  {"close",        0, 0,  "",                               false, RunClose,      nullptr},
  {"answer",       1, 1,  "title text contains timeout",    false, RunAnswer,     nullptr},
  {"check",        2, 3,  "timeout",                        false, RunCheck,      CheckPredicate},
  {"wait",         2, 3,  "timeout",                        false, RunWait,       CheckPredicate},
  {"read",         2, 2,  "timeout",                        false, RunRead,       CheckRead},
  {"type",         2, 2,  "timeout",                        false, RunType,       CheckControlFirst},
  {"press",        1, 1,  "timeout",                        false, RunPress,      CheckControlFirst},
  {"tick",         1, 1,  "timeout",                        false, RunTick,       CheckControlFirst},
  {"untick",       1, 1,  "timeout",                        false, RunUntick,     CheckControlFirst},
  {"pick",         1, 1,  "timeout",                        false, RunPick,       CheckControlFirst},
  {"choose",       1, 2,  "index timeout",                  false, RunChoose,     CheckControlFirst},
  {"dump",         1, 1,  "",                               false, RunDump,       nullptr},
  {"dump-all",     1, 1,  "",                               false, RunDumpAll,    nullptr},
  {"screenshot",   1, 1,  "",                               false, RunScreenshot, nullptr},
  {"sleep",        1, 1,  "",                               false, RunSleep,      CheckSeconds},
  {"echo",         0, -1, "",                               true,  RunEcho,       nullptr},
  {"timeout",      1, 1,  "",                               false, RunTimeout,    CheckSeconds},
};

// Splits the options string on whitespace and compares each word exactly; an empty list never
// matches.
bool TakesOption(const Command& command, const std::string& name) {
  std::istringstream names(command.options);
  std::string known;
  while (names >> known) {
    if (known == name) return true;
  }
  return false;
}

std::string CountWord(int n) {
  return n == 1 ? "1 argument" : std::to_string(n) + " arguments";
}

// Accepts a count within [min, max], or at least min when max is -1; otherwise it words the
// bounds. For example, start with 0 gives 'start takes at least 1 argument, not 0', check with 1
// gives 'check takes 2 arguments to 3, not 1', and close with 1 gives 'close takes 0 arguments,
// not 1'.
bool CheckCount(const Command& command, size_t count, std::string* error) {
  int n = static_cast<int>(count);
  if (n >= command.min_positional && (command.max_positional < 0 || n <= command.max_positional))
    return true;
  std::string wanted;
  if (command.max_positional < 0) wanted = "at least " + CountWord(command.min_positional);
  else if (command.min_positional == command.max_positional) wanted = CountWord(command.min_positional);
  else wanted = CountWord(command.min_positional) + " to " + std::to_string(command.max_positional);
  *error = std::string(command.name) + " takes " + wanted + ", not " + std::to_string(n);
  return false;
}

}  // namespace

// Starts from this file's name and line, then appends one '(included from ...)' per ancestor,
// pairing each level's include_line with its parent's script, e.g. 'walk.robot:5 (included from
// new.robot:12)'.
std::string Scope::Where(int line) const {
  std::string where = script + ":" + std::to_string(line);
  for (const Scope* s = this; s->parent; s = s->parent) {
    where += " (included from " + s->parent->script + ":" + std::to_string(s->include_line) + ")";
  }
  return where;
}

bool BuildStep(const ScriptLine& line, Step* step, std::string* error) {
  const std::string& name = line.tokens[0].text;
  step->command = FindCommand(name);
  // A first token with quoted_from set is refused even when its text matches a command name.
  if (!step->command || line.tokens[0].quoted_from != std::string::npos) {
    *error = "unknown command '" + name + "'";
    return false;
  }
  step->line = line.number;
  step->source = line.source;
  const Command& command = *step->command;
  // Commands with an empty option list take every token as positional, so text like a=b needs no
  // quoting for them.
  bool options_allowed = *command.options != '\0';
  for (size_t i = 1; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    std::string option = options_allowed ? token.OptionName() : std::string();
    if (option.empty()) {
      step->positional.push_back(token);
      // With options_lead, the first positional closes the option part: in 'run prog timeout=5'
      // the last token stays an argument of the program.
      if (command.options_lead) options_allowed = false;
      continue;
    }
    if (!TakesOption(command, option)) {
      *error = std::string(command.name) + " has no option '" + option + "'" +
               (*command.options ? std::string(" (it takes: ") + command.options + ")" : "") +
               "; quote a text that looks like name=value";
      return false;
    }
    // A timeout value holding '$' is not parsed here; any other must read as seconds before the
    // script starts.
    if (option == "timeout" && token.OptionValue().find('$') == std::string::npos) {
      double seconds;
      if (!ParseSeconds(token.OptionValue(), &seconds)) {
        *error = "timeout=" + token.OptionValue() + " is no number of seconds";
        return false;
      }
    }
    step->options.push_back(token);
  }
  // The count is checked after every token is sorted, and the command's own check runs only once
  // the count is within bounds.
  if (!CheckCount(command, step->positional.size(), error)) return false;
  return !command.check || command.check(step->positional, error);
}

// Linear, case-sensitive search of kCommands; null for an unknown name.
const Command* FindCommand(const std::string& name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

}  // namespace robot
