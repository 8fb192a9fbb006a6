/*
 * Keeps the open tables and tag cursors of the process in one registry, behind one mutex. AddUser
 * creates the registry and has to come first; without it, the other functions throw kBadHandle.
 * Tables and cursors draw their numbers from one sequence, so an open table and an open cursor
 * never share a number. Lookups hold the lock just long enough to find an entry, and hand out a
 * reference that outlasts it.
 */
#include "modules/xbase/handles.h"

#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "modules/xbase/failure.h"

namespace dictdriver::xbase {
namespace {

// Remembers the table's handle, which CursorOf checks and TakeTable uses to find the cursors to
// drop.
struct OpenTag {
  XBaseHandle table;
  TagCursor cursor;
};

struct Handles {
  XBaseHandle Unused() {
    // Goes on from the last number instead of taking the lowest free one, so a closed handle's
    // number returns only after a wrap to 0. With last at 7 and 8 still open, the result is 9.
    do {
      last = last == std::numeric_limits<XBaseHandle>::max() ? 0 : last + 1;
    } while (tables.contains(last) || tags.contains(last));
    return last;
  }

  std::map<XBaseHandle, std::unique_ptr<OpenTable>> tables;
  std::map<XBaseHandle, OpenTag> tags;
  XBaseHandle last = kNoXBaseHandle;
  size_t users = 0;
};

// Not a static object: at exit, that would be destroyed before the users that were loaded before the module.
constinit Handles* handles = nullptr;
constinit std::mutex mutex;

// Exclusive use of the handles, for as long as it lives.
class Locked {
 public:
  // The member lock_ is initialized before this body runs, so the pointer is read under the mutex,
  // and a throw here releases it again.
  Locked() { Expect(handles != nullptr, XBaseResult::kBadHandle); }
  Handles* operator->() const { return handles; }

 private:
  std::lock_guard<std::mutex> lock_{mutex};
};

template <typename Map>
auto& At(Map& map, XBaseHandle handle) {
  const auto found = map.find(handle);
  Expect(found != map.end(), XBaseResult::kBadHandle);
  return found->second;
}

}  // namespace

void AddUser() {
  const std::lock_guard lock(mutex);
  if (!handles) handles = new Handles;
  ++handles->users;
}

void RemoveUser() {
  const Locked locked;
  // The mutex lies outside Handles, so the lock outlives the deletion. Clearing the pointer lets a
  // later AddUser start afresh.
  if (--locked->users == 0) delete std::exchange(handles, nullptr);
}

XBaseHandle AddTable(std::unique_ptr<OpenTable> table) {
  const Locked locked;
  return locked->tables.emplace(locked->Unused(), std::move(table)).first->first;
}

// The temporary lock ends with this statement. The reference stays valid because the map owns each
// table through a pointer, which later additions don't disturb.
OpenTable& TableOf(XBaseHandle handle) { return *At(Locked()->tables, handle); }

std::unique_ptr<OpenTable> TakeTable(XBaseHandle handle) {
  const Locked locked;
  std::unique_ptr<OpenTable> table = std::move(At(locked->tables, handle));
  locked->tables.erase(handle);
  // The cursors were built from this table, so they go while the local pointer still owns it.
  std::erase_if(locked->tags, [&](const auto& tag) { return tag.second.table == handle; });
  return table;
}

XBaseHandle AddCursor(XBaseHandle table, std::string tag_name) {
  const Locked locked;
  OpenTag tag{table, TagCursor(At(locked->tables, table)->table, std::move(tag_name))};
  return locked->tags.emplace(locked->Unused(), std::move(tag)).first->first;
}

TagCursor& CursorOf(XBaseHandle table, XBaseHandle handle) {
  OpenTag& tag = At(Locked()->tags, handle);
  // An open cursor is refused too when it belongs to another table.
  Expect(tag.table == table, XBaseResult::kBadHandle);
  return tag.cursor;
}

void RemoveCursor(XBaseHandle handle) { Expect(Locked()->tags.erase(handle) != 0, XBaseResult::kBadHandle); }

}  // namespace dictdriver::xbase
