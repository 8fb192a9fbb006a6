// Everything that an ordinary host does, from DbInitialize to DbTerminate, for tests that make it go wrong.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/host_driver.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::kit {

// Whether the calling thread is inside an export that MainRoad has called.
bool IsInsideDriver();

struct Journey {
  int failures = 0;                // how many steps answered a status in place of their result
  std::vector<std::string> wrong;  // results that were handed out as good, and are not
};

// A dictionary over a SQLite and a dBASE table, with a link and formulas.
class MainRoad {
 public:
  enum class Route : bool { kFromFile, kAlsoFromCache };

  // While it lives, TMPDIR is its own folder.
  MainRoad();
  ~MainRoad();

  // Logs on, and reads the catalogue and a filtered join; then, if asked, does so again from the logon data
  // with the dictionary gone. A step that fails is tried once more, to show what it has left behind.
  Journey Travel(const Exports& driver, Route route) const;

  // Whatever has appeared in the folder, the driver's temporary files included.
  std::vector<std::string> Litter() const;

 private:
  TemporaryDirectory folder_;
  std::vector<std::string> own_files_;
};

size_t CountOpenDescriptors();

}  // namespace dictdriver::kit
