#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "dictionary/model/link.h"
#include "dictionary/model/scoped_open.h"
#include "physdb/connection/reading/range_request.h"

namespace dictdriver {

// A link as a data source that joins by itself is told of it. Fields are known by their positions in their
// tables.
struct LinkStep {
  const PhysDbRangeRequest* from = nullptr;
  const PhysDbRangeRequest* to = nullptr;
  std::vector<size_t> from_fields;
  std::vector<size_t> to_fields;
};

// Which physical tables a read needs, and the order in which the view's links lead from one to the next. The
// view outlives the plan.
class PhysDbReadPlan {
 public:
  // Once. Tables that the fields do not need take part only where they connect those that they do.
  // kDictionaryNotLoaded when that needs the links, and one of them lacks a table.
  CSErrorCode Build(const DictionaryView& view, std::span<DictionaryField* const> fields);

  std::list<PhysDbRangeRequest>& GetEntries() { return entries_; }
  PhysDbRangeRequest* FindEntryForTable(const PhysDbTable* table) const;
  // The entries that have a level: level by level, and within one in the order of their links.
  const std::vector<PhysDbRangeRequest*>& GetOrderedEntries() const { return ordered_; }

  // The first index of the first table whose key begins with these fields; none when they lie elsewhere.
  std::optional<size_t> GetChosenIndex(std::span<DictionaryField* const> sort_fields) const;

  // One for each entry that is reached through a link, in order.
  std::vector<LinkStep> BuildLinkSteps() const;

 private:
  void AddEntry(PhysDbTable* table, PhysDbRangeRequest::Kind kind);
  void BuildTableEntries(std::span<DictionaryField* const> fields);
  CSErrorCode AddLinkedTableEntries(const DictionaryView& view);
  void RemoveUnlinkedEntries();
  PhysDbRangeRequest& ChooseFirstEntry() const;
  void ResetEntries();
  CSErrorCode AssignLevels();
  // The links that leave the entries of one level for entries without one, in the view's order.
  CSErrorCode AssignLevel(size_t level);
  LinkStep MakeLinkStep(const PhysDbRangeRequest& entry) const;

  std::list<ScopedOpen<DictionaryLink>> open_links_;
  std::vector<const DictionaryLink*> links_;  // those that could be opened
  std::list<PhysDbRangeRequest> entries_;
  std::unordered_map<const PhysDbTable*, PhysDbRangeRequest*> entries_by_table_;
  std::vector<PhysDbRangeRequest*> ordered_;
};

// The database fields whose values `field` needs: itself, or those that its formula reads.
std::vector<DictionaryField*> SourceFieldsOf(DictionaryField& field);

}  // namespace dictdriver
