/*
 * Turns a script file and every file it includes into one flat list of steps, checked before any
 * step runs. LoadScript starts a Loader at depth 0. Load reads and tokenizes one file and sends
 * each line to AddStep or Include, and Include resolves the named file and calls Load one level
 * deeper. Each file gets a Scope in Script::scopes linked to its includer, and each step points at
 * its scope so LookupInScope can later find parameters by walking those links outward.
 */
#include "tools/robot/loader.h"

#include <windows.h>

#include <cstdio>

namespace robot {

namespace {

// Appends to *text rather than replacing it, reading 64 KiB at a time until fread returns 0; false
// when opening fails or a read error ended the loop.
bool ReadWholeFile(const std::string& path, std::string* text) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, n);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// A drive letter in second place ("C:x" too) or a leading slash or backslash counts as absolute;
// anything else is relative to the including script.
bool IsAbsolute(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return true;
  return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

// The folder part of a path with its separator ("C:\dir\" of "C:\dir\a.robot").
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsParameterName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

class Loader {
 public:
  Loader(const std::map<std::string, std::string>& defines, Script* script)
      : defines_(defines), script_(script) {}

  // The scope is stored before the file is read, so read and syntax errors can already name it;
  // current stays valid because Script::scopes owns it through a unique_ptr.
  bool Load(const std::string& path, const Scope* parent, int include_line,
            std::vector<std::pair<std::string, std::string>> parameters, int depth,
            std::string* error) {
    auto scope = std::make_unique<Scope>();
    scope->parent = parent;
    scope->script = path;
    scope->include_line = include_line;
    scope->parameters = std::move(parameters);
    const Scope* current = scope.get();
    script_->scopes.push_back(std::move(scope));

    std::string text;
    if (!ReadWholeFile(path, &text)) {
      *error = parent ? parent->Where(include_line) + ": cannot read the included script " + path
                      : "cannot read the script " + path;
      return false;
    }
    std::vector<ScriptLine> lines;
    int error_line = 0;
    if (!TokenizeScript(text, &lines, &error_line, error)) {
      *error = current->Where(error_line) + ": " + *error;
      return false;
    }
    for (const ScriptLine& line : lines) {
      bool loaded = IsInclude(line) ? Include(line, current, depth, error) : AddStep(line, current, error);
      if (!loaded) return false;
    }
    return true;
  }

 private:
  static bool IsInclude(const ScriptLine& line) {
    // Only an unquoted include keyword starts an include; a token with quoted_from set goes to
    // AddStep as an ordinary step.
    return line.tokens[0].text == "include" && line.tokens[0].quoted_from == std::string::npos;
  }

  bool AddStep(const ScriptLine& line, const Scope* scope, std::string* error) {
    Step step;
    if (!BuildStep(line, &step, error)) {
      *error = scope->Where(line.number) + ": " + *error;
      return false;
    }
    step.scope = scope;
    script_->steps.push_back(std::move(step));
    return true;
  }

  bool Include(const ScriptLine& line, const Scope* scope, int depth, std::string* error) {
    auto fail = [&](const std::string& what) {
      *error = scope->Where(line.number) + ": " + what;
      return false;
    };
    if (line.tokens.size() < 2) return fail("include takes a script file and its parameters NAME=VALUE");
    if (depth >= kMaxIncludeDepth) {
      // The whole chain would repeat one line sixteen times: the line itself says it.
      *error = scope->script + ":" + std::to_string(line.number) + ": includes nest deeper than " +
               std::to_string(kMaxIncludeDepth) + " (does a script include itself?)";
      return false;
    }
    std::vector<std::pair<std::string, std::string>> parameters;
    // Parameters start at the third token. The '=' must come before any quoted part, so a token
    // whose only '=' is quoted gets an empty name, which IsParameterName rejects; that also keeps
    // substr(eq + 1) away from npos.
    for (size_t i = 2; i < line.tokens.size(); ++i) {
      const Token& token = line.tokens[i];
      size_t eq = token.text.find('=');
      std::string name = eq == std::string::npos || eq >= token.quoted_from ? std::string()
                                                                             : token.text.substr(0, eq);
      if (!IsParameterName(name)) return fail("'" + token.text + "' is no parameter NAME=VALUE");
      // The value is kept as written; LookupInScope expands it only when a step uses it.
      parameters.emplace_back(name, token.text.substr(eq + 1));
    }
    std::string file, nested_error, expand_error;
    // The file name may use parameters of the including scopes, -D and the environment, but not
    // session variables, which do not exist while loading.
    VariableLookup fallback = [this](const std::string& name, std::string* value) {
      return LookupDefined(defines_, name, value);
    };
    VariableLookup lookup = [&](const std::string& name, std::string* value) {
      return LookupInScope(scope, name, fallback, value, &nested_error);
    };
    if (!ExpandVariables(line.tokens[1].text, lookup, &file, &expand_error)) {
      // nested_error, set when a parameter's own value fails to expand, names that parameter and
      // so wins over ExpandVariables' message.
      return fail(nested_error.empty() ? expand_error : nested_error);
    }
    // Example: "sub\x.robot" included from "C:\t\main.robot" becomes "C:\t\sub\x.robot"; an
    // including path without separators leaves the name unchanged.
    if (!IsAbsolute(file)) file = FolderOf(scope->script) + file;
    return Load(file, scope, line.number, std::move(parameters), depth + 1, error);
  }

  const std::map<std::string, std::string>& defines_;
  Script* script_;
};

}  // namespace

bool LookupDefined(const std::map<std::string, std::string>& defines, const std::string& name,
                   std::string* value) {
  auto defined = defines.find(name);
  if (defined != defines.end()) {
    *value = defined->second;
    return true;
  }
  char buffer[32768];
  // A return of 0 means the variable is missing, and one not below the buffer size means the value
  // does not fit; both count as undefined.
  DWORD n = GetEnvironmentVariableA(name.c_str(), buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) return false;
  value->assign(buffer, n);
  return true;
}

bool LoadScript(const std::string& path, const std::map<std::string, std::string>& defines,
                Script* script, std::string* error) {
  return Loader(defines, script).Load(path, nullptr, 0, {}, 0, error);
}

bool LookupInScope(const Scope* scope, const std::string& name, const VariableLookup& fallback,
                   std::string* value, std::string* error) {
  // Walks outward from the step's scope, so an included file also sees parameters of every file
  // above it, the nearest winning; among duplicate names in one scope the first wins.
  for (; scope; scope = scope->parent) {
    for (const auto& [parameter, written] : scope->parameters) {
      if (parameter != name) continue;
      // The value is expanded in the including scope, recursively, with the same fallback: if main
      // passes P=${Q} and Q is undefined, ${P} fails with ExpandVariables' message plus "(in the
      // parameter P)".
      const Scope* caller = scope->parent;
      VariableLookup in_caller = [&](const std::string& inner, std::string* inner_value) {
        return LookupInScope(caller, inner, fallback, inner_value, error);
      };
      std::string expand_error;
      if (ExpandVariables(written, in_caller, value, &expand_error)) return true;
      // Set only while empty, so the deepest failing parameter is the one named and outer levels
      // of the recursion keep its message.
      if (error->empty()) *error = expand_error + " (in the parameter " + name + ")";
      return false;
    }
  }
  return fallback(name, value);
}

}  // namespace robot
