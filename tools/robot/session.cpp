/*
 * Runs the loaded steps in order against the state a Session shares with the commands. Each step's
 * tokens are expanded into Args through its include parameters, then session variables, -D and the
 * environment, and handed to its command. The first Outcome that did not pass stops the run:
 * ReportFailure prints expected and found plus a window tree chosen by the Fail helpers, and
 * EndStartedPrograms ends what the script started before the exit code is returned.
 */
#include "tools/robot/session.h"

#include "tools/robot/dump.h"
#include "tools/robot/loader.h"
#include "tools/robot/syntax.h"
#include "tools/robot/text_util.h"
#include "tools/robot/window_facts.h"

#include <cstdio>

namespace robot {

Outcome Pass() { return Outcome(); }

// Leaves tree at kCurrentWindow, which ReportFailure turns into the display's tree when there is
// no current window.
Outcome Fail(std::string expected, std::string found) {
  Outcome o;
  o.passed = false;
  o.expected = std::move(expected);
  o.found = std::move(found);
  return o;
}

Outcome FailIn(HWND window, std::string expected, std::string found) {
  Outcome o = Fail(std::move(expected), std::move(found));
  o.tree = TreeOf::kWindow;
  o.window = window;
  return o;
}

Outcome FailOnDisplay(std::string expected, std::string found) {
  Outcome o = Fail(std::move(expected), std::move(found));
  o.tree = TreeOf::kDisplay;
  return o;
}

Outcome FailWithoutTree(std::string expected, std::string found) {
  Outcome o = Fail(std::move(expected), std::move(found));
  o.tree = TreeOf::kNothing;
  return o;
}

const std::string* Args::Option(const std::string& name) const {
  auto it = options.find(name);
  return it == options.end() ? nullptr : &it->second;
}

// Rounds to whole milliseconds: 2.5 s ends 2500 ms from now, 0.0004 s ends now.
Deadline::Deadline(double seconds)
    : end_ms_(GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000.0 + 0.5)) {}

bool Deadline::Passed() const { return GetTickCount64() >= end_ms_; }

bool PollUntil(const Deadline& deadline, const std::function<bool()>& ready) {
  while (true) {
    // Taken before calling ready, so a condition that turns true just at the deadline still counts
    // and ready gets one look after it; with a zero deadline it is called exactly once.
    bool last_look = deadline.Passed();
    if (ready()) return true;
    if (last_look) return false;
    Sleep(kPollIntervalMs);
  }
}

Session::Session(const Settings& settings) : settings_(settings) {}

// Only closes the handles; the programs themselves are ended, if at all, by EndStartedPrograms.
Session::~Session() {
  for (StartedProgram& program : programs_) {
    if (program.process) CloseHandle(program.process);
  }
}

bool Session::TimeoutOf(const Args& args, double* seconds, std::string* error) const {
  const std::string* value = args.Option("timeout");
  if (!value) {
    *seconds = settings_.timeout_seconds;
    return true;
  }
  if (ParseSeconds(*value, seconds)) return true;
  *error = "timeout=" + *value + " is no number of seconds";
  return false;
}

void Session::SetVariable(const std::string& name, const std::string& value) {
  variables_[name] = value;
}

bool Session::LookupVariable(const std::string& name, std::string* value) const {
  auto it = variables_.find(name);
  // Variables set by SetVariable hide -D and environment variables of the same name.
  if (it != variables_.end()) {
    *value = it->second;
    return true;
  }
  return LookupDefined(settings_.defines, name, value);
}

bool Session::ExpandStep(const Step& step, Args* args, std::string* error) const {
  // A step of an included script sees its parameters first.
  std::string parameter_error;
  VariableLookup variables = [this](const std::string& name, std::string* value) {
    return LookupVariable(name, value);
  };
  VariableLookup lookup = [&](const std::string& name, std::string* value) {
    return LookupInScope(step.scope, name, variables, value, &parameter_error);
  };
  auto expand = [&](const std::string& text, std::string* out) {
    if (ExpandVariables(text, lookup, out, error)) return true;
    // parameter_error names the include parameter whose value failed, which says more than
    // ExpandVariables' own message.
    if (!parameter_error.empty()) *error = parameter_error;
    return false;
  };
  for (const Token& token : step.positional) {
    std::string text;
    if (!expand(token.text, &text)) return false;
    args->positional.push_back(std::move(text));
  }
  for (const Token& token : step.options) {
    std::string value;
    if (!expand(token.OptionValue(), &value)) return false;
    // Options are a map, so a repeated option keeps its last value.
    args->options[token.OptionName()] = std::move(value);
  }
  return true;
}

namespace {

void PrintIndented(const std::string& text, const char* indent) {
  size_t start = 0;
  // Each line gets the indent; a trailing newline yields no empty line, and empty text prints
  // nothing.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::fprintf(stderr, "%s%.*s\n", indent, static_cast<int>(end - start), text.data() + start);
    start = end + 1;
  }
}

}  // namespace

void Session::ReportFailure(const Step& step, const Outcome& outcome) const {
  std::fprintf(stderr, "robot: step failed: %s: %s\n", step.scope->Where(step.line).c_str(),
               step.source.c_str());
  std::fprintf(stderr, "  expected: %s\n", outcome.expected.c_str());
  std::fprintf(stderr, "  found:    %s\n", outcome.found.c_str());
  TreeOf tree = outcome.tree;
  // A tree asked of a window that no longer exists falls back to the display's tree; kNothing
  // prints only expected and found.
  HWND window = tree == TreeOf::kWindow ? outcome.window : current_window_;
  if (tree == TreeOf::kCurrentWindow && !IsWindow(current_window_)) tree = TreeOf::kDisplay;
  if (tree == TreeOf::kWindow && !IsWindow(window)) tree = TreeOf::kDisplay;
  if (tree == TreeOf::kNothing) return;
  if (tree == TreeOf::kDisplay) {
    std::string dump = DumpDisplay();
    std::fprintf(stderr, "  window tree of the display (visible top-level windows):\n");
    PrintIndented(dump.empty() ? "(no visible window)" : dump, "    ");
    return;
  }
  std::fprintf(stderr, "  window tree of %s:\n", Describe(window).c_str());
  PrintIndented(DumpTree(window), "    ");
}

void Session::EndStartedPrograms() {
  for (StartedProgram& program : programs_) {
    // Skips programs without a handle and ones that have exited: a zero wait answers WAIT_TIMEOUT
    // only while the process still runs.
    if (!program.process || WaitForSingleObject(program.process, 0) != WAIT_TIMEOUT) continue;
    if (settings_.keep_programs) {
      std::fprintf(stderr, "robot: %s, which the script started, is left running\n",
                   program.name.c_str());
      continue;
    }
    TerminateProcess(program.process, 255);
    // Waits up to 5 s so the program has ended before it is reported as ended.
    WaitForSingleObject(program.process, 5000);
    std::fprintf(stderr, "robot: ended %s, which the script had started\n", program.name.c_str());
  }
}

int Session::Run(const std::vector<Step>& steps) {
  const ULONGLONG started_ms = GetTickCount64();
  for (const Step& step : steps) {
    if (settings_.verbose) {
      double elapsed = static_cast<double>(GetTickCount64() - started_ms) / 1000.0;
      std::printf("[%7.3f] %s: %s\n", elapsed, step.scope->Where(step.line).c_str(),
                  step.source.c_str());
      std::fflush(stdout);
    }
    Args args;
    std::string error;
    // A step whose variables do not expand fails without a window tree, and its command never
    // runs.
    Outcome outcome = ExpandStep(step, &args, &error)
                          ? step.command->run(*this, args)
                          : FailWithoutTree("a step whose variables are all defined", error);
    // Flushing here puts the step's output on stdout ahead of any failure report on stderr.
    std::fflush(stdout);
    if (!outcome.passed) {
      ReportFailure(step, outcome);
      EndStartedPrograms();
      return kExitStepFailed;
    }
  }
  if (settings_.verbose) std::printf("robot: passed, %zu steps\n", steps.size());
  return kExitPassed;
}

}  // namespace robot
