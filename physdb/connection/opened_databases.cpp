/*
 * Keeps one list for the process, whose absence differs from its being empty, and lets a scope
 * object create and destroy it under a mutex.
 */
#include "physdb/connection/opened_databases.h"

#include <optional>

#include "physdb/connection/database.h"
#include "tolib/ptr_array.h"

namespace dictdriver {
namespace {

// Only OpenedDatabaseScope takes this; the list functions themselves do not lock.
std::mutex scope_mutex;
std::optional<PtrArray<PhysDbDatabase>> opened_databases;

}  // namespace

void InitOpenedDatabaseList() noexcept {
  if (!opened_databases) opened_databases.emplace();
}

void TermOpenedDatabaseList() noexcept {
  // The list still exists while its databases are deleted, so a removal made meanwhile finds it.
  if (opened_databases) opened_databases->DeleteAll();
  opened_databases.reset();
}

void AddOpenedDatabase(PhysDbDatabase& database) {
  if (opened_databases) opened_databases->Add(&database);
}

void RemoveOpenedDatabase(const PhysDbDatabase& database) noexcept {
  if (opened_databases) opened_databases->Remove(&database);
}

size_t GetOpenedDatabaseCount() { return opened_databases ? opened_databases->size() : 0; }

PhysDbDatabase* GetOpenedDatabase(size_t position) {
  return position < GetOpenedDatabaseCount() ? (*opened_databases)[position] : nullptr;
}

// The lock is a member, so it is released after the destructor's body has ended the list.
OpenedDatabaseScope::OpenedDatabaseScope() : lock_(scope_mutex) { InitOpenedDatabaseList(); }

}  // namespace dictdriver
