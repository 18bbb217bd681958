/*
 * Reads the scenario table and plays a scenario against a journal as its lines arrive. The player
 * keeps one position, next_, in the list of steps. start() has to come first, because it runs the
 * acting steps up to the first expectation; after that onLine checks each line and moves the
 * position on, and onEnd settles what is left when the program exits. A failure or the end of the
 * steps sets finished_, and later calls to the player then change nothing.
 */
#include "tests/conformance/scenario_table.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace conformance {

namespace {

// A verb added here also needs its branch in runActions, which would otherwise step over it
// without doing anything.
const std::set<std::string> kActions{"key",   "move",    "click",  "double-click", "flood",
                                     "close", "destroy", "expose", "shows"};
// Besides vetting the table, this set tells runActions where to stop and wait for the journal.
const std::set<std::string> kExpectations{"expect", "expect-run", "expect-any", "end"};

// A run of lines that each match, of one line or more (expect-run) or of any length.
bool isRun(const Step& step) { return step.verb == "expect-run" || step.verb == "expect-any"; }
bool runMayEnd(const Step& step, int length) { return step.verb == "expect-any" || length > 0; }

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

int number(const std::string& word) { return std::stoi(word); }

}  // namespace

std::vector<Scenario> readScenarios(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the scenarios at " + path);
  std::vector<Scenario> scenarios;
  int lineNumber = 0;
  for (std::string text; std::getline(in, text);) {
    ++lineNumber;
    const std::vector<std::string> words = wordsOf(text);
    // Only a # that begins the line's first word makes a comment; later in a line it is an
    // ordinary word.
    if (words.empty() || words.front().starts_with('#')) continue;
    const std::string& verb = words.front();
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // Makes the exception but leaves throwing it to the caller; its text starts with the path and
    // line number.
    const auto problem = [&](const std::string& what) {
      std::string message = path;
      message.append(":").append(std::to_string(lineNumber)).append(": ").append(what);
      return std::runtime_error(message);
    };
    if (verb == "scenario") {
      scenarios.push_back({joined(rest), {}, {}});
      continue;
    }
    if (scenarios.empty()) throw problem("a step before the first scenario");
    if (verb == "not-on") {
      if (rest.size() < 2) throw problem("not-on needs a runtime and a reason");
      // The first word is the runtime and the others are the reason. A second not-on for the same
      // runtime replaces the first reason.
      scenarios.back().notOn[rest.front()] = joined({rest.begin() + 1, rest.end()});
      continue;
    }
    if (!kActions.contains(verb) && !kExpectations.contains(verb)) {
      throw problem("no step is called " + verb);
    }
    scenarios.back().steps.push_back({verb, rest, lineNumber});
  }
  return scenarios;
}

std::string testNameOf(const Scenario& scenario) {
  std::string name;
  bool capital = true;
  for (const char c : scenario.name) {
    // Any other character is dropped and makes the next one kept a capital, as GoogleTest wants
    // names of letters and digits: "Esc ends-it at once" becomes "EscEndsItAtOnce".
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      capital = true;
      continue;
    }
    name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    capital = false;
  }
  return name;
}

bool lineMatches(const std::string& line, const std::vector<std::string>& pattern) {
  const std::vector<std::string> words = wordsOf(line);
  // The whole line has to fit: "frame *" matches "frame 5" but neither "frame" nor "frame 5 6".
  if (words.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (pattern[i] != "*" && pattern[i] != words[i]) return false;
  }
  return true;
}

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario, ScenarioActions& actions)
    : scenario_(scenario), actions_(actions) {}

const Step* ScenarioPlayer::current() const {
  // Null once every step is done, which callers must test before using it.
  return next_ < scenario_.steps.size() ? &scenario_.steps[next_] : nullptr;
}

std::string ScenarioPlayer::waitingFor() const {
  const Step* step = current();
  if (step == nullptr) return "nothing";
  return "line " + std::to_string(step->line) + ": " + step->verb + " " + joined(step->words);
}

void ScenarioPlayer::fail(const std::string& what) {
  if (finished_) return;
  finished_ = true;
  // next_ stays on the step that failed, so the message names it. Only the first failure is kept.
  failure_ = "waiting for " + waitingFor() + ": " + what;
}

void ScenarioPlayer::start() { runActions(); }

void ScenarioPlayer::runActions() {
  while (!finished_) {
    const Step* step = current();
    // A scenario without an end step finishes here, without waiting for the program to exit.
    if (step == nullptr) {
      finished_ = true;
      return;
    }
    if (kExpectations.contains(step->verb)) return;
    const std::vector<std::string>& w = step->words;
    std::string problem;
    if (step->verb == "key") problem = actions_.key(w.at(0));
    if (step->verb == "move") problem = actions_.move(number(w.at(0)), number(w.at(1)));
    if (step->verb == "click") problem = actions_.click();
    if (step->verb == "double-click") problem = actions_.doubleClick();
    if (step->verb == "flood") {
      problem = actions_.flood(number(w.at(0)), number(w.at(1)), number(w.at(2)),
                               number(w.at(3)), number(w.at(4)));
    }
    if (step->verb == "close") problem = actions_.close();
    if (step->verb == "destroy") problem = actions_.destroy();
    if (step->verb == "expose") problem = actions_.expose();
    // The frame last named in the journal, or -1 when none has been yet.
    if (step->verb == "shows") problem = actions_.shows(lastFrame_);
    if (!problem.empty()) {
      fail(problem);
      return;
    }
    ++next_;
  }
}

void ScenarioPlayer::onLine(const std::string& line) {
  if (finished_) return;
  const std::vector<std::string> words = wordsOf(line);
  // Noted before matching, so that a shows step run because of this very line asks for the new
  // frame.
  if (words.size() == 2 && words[0] == "frame") lastFrame_ = number(words[1]);
  // Goes round again only when a run gives way, so the line that broke the run is tried on the
  // next step. With expect-any Click followed by expect DblClick, a "DblClick" line ends the run
  // and then meets its own expectation.
  for (;;) {
    const Step* step = current();
    if (step == nullptr || step->verb == "end") {
      fail("the journal went on: \"" + line + "\"");
      return;
    }
    if (isRun(*step)) {
      if (lineMatches(line, step->words)) {
        // A run takes each line that fits it, so a following step with the same pattern would not
        // get one.
        ++runLength_;
        return;
      }
      if (!runMayEnd(*step, runLength_)) {
        fail("the journal has \"" + line + "\"");
        return;
      }
      // The next run must count from zero, or an expect-run could end without a match of its own.
      runLength_ = 0;
      ++next_;
      continue;
    }
    if (!lineMatches(line, step->words)) {
      fail("the journal has \"" + line + "\"");
      return;
    }
    ++next_;
    runActions();
    return;
  }
}

void ScenarioPlayer::onEnd(int status) {
  if (finished_) return;
  const Step* step = current();
  // No further line will come to close a run, so the exit does it, provided the run has matched
  // enough.
  if (step != nullptr && isRun(*step) && runMayEnd(*step, runLength_)) {
    runLength_ = 0;
    ++next_;
    step = current();
  }
  if (step == nullptr || step->verb != "end") {
    fail("the program ended with status " + std::to_string(status));
    return;
  }
  // Compared as text, so the table has to write the status in plain decimal: 0 matches, 00 does
  // not.
  if (step->words.at(0) != std::to_string(status)) {
    fail("the program ended with status " + std::to_string(status));
    return;
  }
  ++next_;
  finished_ = true;
}

}  // namespace conformance
