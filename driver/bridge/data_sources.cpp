/*
 * Gives each physical table of a view a logon on its data source, sharing one logon among tables
 * whose source key is already in by_source_. Logon walks the tables; LogonSource first tries what
 * the host brought, then describes the source to the engine and lets Complete log it on.
 * TryHostProperties and Complete both prefer a logged-on logon that the engine already has. The
 * position in the table list lives in next_table_index_, so that a call that failed can be
 * followed by one that goes on from there.
 */
#include "driver/bridge/data_sources.h"

#include <utility>

#include "dictionary/model/view.h"
#include "driver/bridge/capabilities.h"
#include "driver/bridge/legacy_driver_names.h"
#include "driver/errors/engine_calls.h"
#include "driver/properties/engine_properties.h"
#include "platform/unicode.h"

namespace dictdriver::driver {

using engine::IEngine;
using engine::ILogon;

// The state starts as logged off, so a GetState that fails counts as not logged on.
bool IsLoggedOn(ILogon& logon) {
  engine::LogonState state = engine::LogonState::kLoggedOff;
  return Attempt(logon.GetState(state)) && state == engine::LogonState::kLoggedOn;
}

void DataSources::Logon(const DictionaryView& default_view, HostOffer offer, DbPropertyCollection& wanted) {
  Require(default_view.GetTableCount() > 0);
  // The index moves on once a table is done; a failure leaves it at the table that failed.
  // Clearing `wanted` for each table leaves just that table's properties in it.
  for (; next_table_index_ < default_view.GetTableCount(); ++next_table_index_) {
    Clear(wanted);
    const PhysDbTable* table = default_view.GetTable(next_table_index_)->GetPhysicalTable();
    if (!table) {
      // Whether a table may go without a source is for the engine to say.
      if (!has_direct_logon_) Complete(Obtain(engine_, &IEngine::CreateLogon));
      continue;
    }
    const SourceKey source = SourceOf(*table, DriverNameOf(*table));
    const auto known = by_source_.find(source);
    // The exchange runs only for a source not yet known, so tables of known sources do not use up
    // the offer. The next new source gets an empty HostOffer.
    by_table_.insert_or_assign(table, known != by_source_.end()
                                          ? known->second
                                          : LogonSource(*table, source, std::exchange(offer, {}), wanted));
  }
}

DataSources::LogonPtr DataSources::LogonSource(const PhysDbTable& table, const SourceKey& source,
                                               HostOffer offer, DbPropertyCollection& wanted) {
  const LogonPtr logon = Obtain(engine_, &IEngine::CreateLogon);
  const RefPtr<engine::IProperties> properties = Obtain(*logon, &ILogon::GetProperties);
  const bool has_answers = offer.use_host_properties && !ItemsOf(offer.properties).empty();
  Attempt(logon->SetDriverName(source.driver_name));

  if (has_answers || table.IsFileTable()) {
    // For a file table the properties are tried even when they are not to count as answers.
    if (LogonPtr direct = TryHostProperties(logon, source, offer.properties)) {
      logon_objects_.push_back(direct);
      by_source_.emplace(source, direct);
      has_direct_logon_ = true;
      return direct;
    }
    // The failed attempt may have left host properties in this logon, so it is emptied and named
    // again before the description goes in.
    Check(properties->RemoveAll());
    Attempt(logon->SetDriverName(source.driver_name));
  }

  const Owned<DbPropertyCollection> answers = has_answers ? HostAnswers(offer.properties) : nullptr;
  const SourceDescription description = DescribeSource(table, source.driver_name, answers.get());
  // The host is shown both collections, while the loop below hands the engine just the first.
  AddAll(wanted, description.for_engine.get());
  AddAll(wanted, description.for_host_only.get());
  for (const DbProperty* described : ItemsOf(description.for_engine.get())) {
    const RefPtr<engine::IProperty> property = Obtain(engine_, &IEngine::CreateProperty);
    PropertyToEngine(*described, *property, engine_);
    Check(properties->Add(property.get()));
  }

  // A failing LogOn leaves through here, before by_source_ learns of the logon, and the next call
  // tries the source afresh.
  LogonPtr completed = Complete(logon);
  // A plain file that had to be named is a source of its own.
  if (source.kind != PhysDbTableKind::kFile) by_source_.emplace(source, completed);
  return completed;
}

// Null when the host's properties alone do not lead to a logged-on source.
DataSources::LogonPtr DataSources::TryHostProperties(const LogonPtr& logon, const SourceKey& source,
                                                     const DbPropertyCollection* properties) {
  // The status is dropped on purpose of the fallback: whatever could be copied is tried, and a
  // null result leads LogonSource to the description.
  StatusOf([&] { CollectionToEngine(properties, *Obtain(*logon, &ILogon::GetProperties), engine_); });
  if (LogonPtr found = FindLoggedOn(*logon)) return found;
  if (source.kind != PhysDbTableKind::kServer && NeedsLocationToLogOn(source.driver_name)) return nullptr;
  return Attempt(logon->LogOn()) ? logon : nullptr;
}

DataSources::LogonPtr DataSources::Complete(const LogonPtr& logon) {
  if (LogonPtr found = FindLoggedOn(*logon)) return found;
  // Kept before logging on, so that a logon that fails is still in the list, where
  // HandleUIPropertyRequest looks for one that is waiting.
  logon_objects_.push_back(logon);
  if (!IsLoggedOn(*logon)) Check(logon->LogOn());
  return logon;
}

DataSources::LogonPtr DataSources::FindLoggedOn(ILogon& logon) const {
  LogonPtr found;
  return Attempt(engine_.FindLogon(&logon, found)) && found && IsLoggedOn(*found) ? found : nullptr;
}

const CString& DataSources::DriverNameOf(const PhysDbTable& table) {
  const CString& module_name = table.GetDriverModuleName();
  if (const auto known = driver_names_.find(module_name); known != driver_names_.end()) return known->second;
  // An empty result, for a name that is no legacy one, is remembered too. References into an
  // unordered_map outlast rehashing, so the returned one stays good as more names come in.
  return driver_names_.emplace(module_name, platform::ToLower(MapLegacyDriverName(module_name)))
      .first->second;
}

ILogon* DataSources::LogonOf(const PhysDbTable& table) const {
  const auto found = by_table_.find(&table);
  return found == by_table_.end() ? nullptr : found->second.get();
}

LinkOrderFlags DataSources::GetLinkOrderFlags() const {
  LinkOrderFlags flags;
  for (const LogonPtr& logon : logon_objects_) {
    if (Get(*logon, &ILogon::GetState) != engine::LogonState::kLoggedOn) continue;
    // The flags add up over the sources. If one asks for sorting by join type and another by
    // level, both end up set, and OrderLinks then leaves the order alone.
    flags.inner_joins_first |= ReadLinkCapabilityFlag(engine::kApplyInnerJoinsFirst, *logon);
    flags.sort_by_join_type |= ReadLinkCapabilityFlag(engine::kSortLinksByJoinType, *logon);
    flags.sort_by_level |= ReadLinkCapabilityFlag(engine::kSortLinksByLevel, *logon);
  }
  return flags;
}

}  // namespace dictdriver::driver
