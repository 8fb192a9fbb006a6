#include "modules/engine/sql/link_paths.h"

#include <algorithm>
#include <unordered_map>

namespace dictdriver::engine {
namespace {

// A table in a depth-first walk over the links.
struct Node {
  std::vector<Node*> unwalked_neighbours;
  Node* parent = nullptr;
  size_t order = 0;              // from 1; 0 until it is reached
  size_t earliest_reached = 0;   // the lowest order that one link leads to from here or from below
  bool leads_to_wanted = false;  // it is wanted, or a table below it is
  bool on_path = false;
};

// Without recursion, since a dictionary may chain any number of tables.
void Walk(Node& root, std::vector<Node*>& reached) {
  for (Node* node = &root; node;) {
    if (node->order == 0) {
      reached.push_back(node);
      node->order = node->earliest_reached = reached.size();
    }
    if (node->unwalked_neighbours.empty()) {
      if (Node* parent = node->parent) {
        parent->earliest_reached = std::min(parent->earliest_reached, node->earliest_reached);
        parent->leads_to_wanted = parent->leads_to_wanted || node->leads_to_wanted;
      }
      node = node->parent;
      continue;
    }
    Node* neighbour = node->unwalked_neighbours.back();
    node->unwalked_neighbours.pop_back();
    if (neighbour->order == 0) {
      neighbour->parent = node;
      node = neighbour;
    } else {
      node->earliest_reached = std::min(node->earliest_reached, neighbour->order);
    }
  }
}

}  // namespace

std::vector<JoinTerm> LinksBetween(std::span<const TableSchema* const> wanted, std::vector<JoinTerm> links) {
  std::unordered_map<const TableSchema*, Node> nodes;
  for (const JoinTerm& link : links) {
    Node& from = nodes[link.from.table];
    Node& to = nodes[link.to.table];
    from.unwalked_neighbours.push_back(&to);
    to.unwalked_neighbours.push_back(&from);
  }
  for (const TableSchema* table : wanted) nodes[table].leads_to_wanted = true;

  std::vector<Node*> reached;
  for (const TableSchema* table : wanted) Walk(nodes[table], reached);

  // Every walk starts at a wanted table. A table that shares a cycle with its parent and its grandparent is
  // on a path whenever they are; any other only if something wanted lies beyond it.
  for (Node* node : reached) {
    const bool in_parents_cycle = node->parent && node->earliest_reached < node->parent->order;
    node->on_path = in_parents_cycle ? node->parent->on_path : node->leads_to_wanted;
  }
  std::erase_if(links, [&](const JoinTerm& link) {
    return link.from.table == link.to.table || !nodes[link.from.table].on_path ||
           !nodes[link.to.table].on_path;
  });
  return links;
}

}  // namespace dictdriver::engine
