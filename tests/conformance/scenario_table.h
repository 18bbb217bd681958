#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace conformance {

// One line of a scenario: its verb and the words after it.
struct Step {
  std::string verb;
  std::vector<std::string> words;
  int line = 0;  // in the table, for messages
};

// A scenario of the table (scenarios.txt): what is done to the viewer, and the journal
// it must write meanwhile.
struct Scenario {
  std::string name;
  std::map<std::string, std::string> notOn;  // runtime -> why it is not played there
  std::vector<Step> steps;
};

// A scenario by its name, in a test's messages.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// The scenarios of the table at `path`; throws std::runtime_error, naming the line, for
// a table it cannot read.
std::vector<Scenario> readScenarios(const std::string& path);

// The scenario's name as a test's: its words run together, each with a capital.
std::string testNameOf(const Scenario& scenario);

// What a runtime does for the steps that act. Each returns an empty text, or what went
// wrong.
class ScenarioActions {
 public:
  virtual ~ScenarioActions() = default;
  virtual std::string key(const std::string& name) = 0;
  virtual std::string move(int x, int y) = 0;
  virtual std::string click() = 0;
  virtual std::string doubleClick() = 0;
  virtual std::string flood(int motions, int x1, int y1, int x2, int y2) = 0;
  virtual std::string close() = 0;
  virtual std::string destroy() = 0;
  virtual std::string expose() = 0;
  // Whether the screen shows `frame` (waiting a while for it where a screen lags).
  virtual std::string shows(int frame) = 0;
};

// Plays one scenario against a journal as it comes: each line is matched against the
// expectation due, and the steps that act after it run at once, as a user would act on
// what the screen shows.
class ScenarioPlayer {
 public:
  ScenarioPlayer(const Scenario& scenario, ScenarioActions& actions);

  // Runs the steps before the first expectation.
  void start();
  // The program journaled `line`.
  void onLine(const std::string& line);
  // The program ended with `status`, every line it wrote already given.
  void onEnd(int status);

  bool finished() const { return finished_; }
  // What went wrong, empty while all is well.
  const std::string& failure() const { return failure_; }
  // The step waited for, for a message when it does not come.
  std::string waitingFor() const;

 private:
  void runActions();
  void fail(const std::string& what);
  const Step* current() const;

  const Scenario& scenario_;
  ScenarioActions& actions_;
  std::size_t next_ = 0;
  int runLength_ = 0;  // lines matched by the run under way (expect-run, expect-any)
  int lastFrame_ = -1;
  bool finished_ = false;
  std::string failure_;
};

// Whether journal line `line` is `pattern`, where a word * stands for any one word.
bool lineMatches(const std::string& line, const std::vector<std::string>& pattern);

}  // namespace conformance
