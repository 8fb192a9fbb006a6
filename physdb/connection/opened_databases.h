// The process-wide list of the runtime databases that exist, in the order in which they were made. There is a
// list only between Init and Term; without one the other operations do nothing.
#pragma once

#include <cstddef>
#include <mutex>

namespace dictdriver {

class PhysDbDatabase;

// Keeps a list that is already there.
void InitOpenedDatabaseList() noexcept;
// Deletes the databases that are still in the list, which must therefore have been made with new.
void TermOpenedDatabaseList() noexcept;

// Every database does this for itself.
void AddOpenedDatabase(PhysDbDatabase& database);
void RemoveOpenedDatabase(const PhysDbDatabase& database) noexcept;

size_t GetOpenedDatabaseCount();
// Null at or beyond the count.
PhysDbDatabase* GetOpenedDatabase(size_t position);

// Brackets the life of a database with Init and Term, and keeps other threads, whose Term would delete it,
// out meanwhile. Scopes do not nest.
class OpenedDatabaseScope {
 public:
  OpenedDatabaseScope();
  ~OpenedDatabaseScope() { TermOpenedDatabaseList(); }

 private:
  std::lock_guard<std::mutex> lock_;
};

}  // namespace dictdriver
