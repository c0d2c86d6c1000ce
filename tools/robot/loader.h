// Reading a script whole before its first step runs: its lines become steps,
// and each include is replaced by the steps of the file it names, checked
// the same way, so a typing error in an included file stops the script
// before anything is driven.
//
//   include FILE [NAME=VALUE]...
//
// FILE is found beside the script that includes it unless it is an absolute
// path; ${...} in it is expanded from the parameters of the including file,
// -D and the environment (a variable set by read is not known yet). The
// parameters are variables of the included file only; their values are
// expanded, in the including file's scope, when a step uses them.
#pragma once

#include "tools/robot/syntax.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace robot {

struct Script {
  std::vector<std::unique_ptr<Scope>> scopes;  // scopes[0] is the main script
  std::vector<Step> steps;
};

// How deep includes may nest: deeper, a file most likely includes itself.
constexpr int kMaxIncludeDepth = 16;

// Loads the script at path. False with *error ("FILE:LINE: what", with the
// chain of includes) when a file cannot be read or a line is not valid.
bool LoadScript(const std::string& path, const std::map<std::string, std::string>& defines,
                Script* script, std::string* error);

// The variables known before any step runs: -D, then the environment.
bool LookupDefined(const std::map<std::string, std::string>& defines, const std::string& name,
                   std::string* value);

// The value of ${name} for a step of scope: the innermost parameter of that
// name (its value expanded in the including file's scope), else what
// fallback gives (the session's variables, -D, the environment). False with
// *error naming what is undefined.
bool LookupInScope(const Scope* scope, const std::string& name, const VariableLookup& fallback,
                   std::string* value, std::string* error);

}  // namespace robot
