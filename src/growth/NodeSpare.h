#pragma once
// Nodes of one ordered set or map kept for reuse. A memory that learns new entries and forgets old ones all
// through play (the enemies each cast has hit, the kills of each cast) then costs no allocation once its spare
// nodes are made: new entries take a spare node, forgotten entries give theirs back. The container's contents
// and order are those of plain inserts and erases; only where its nodes come from differs. The owner makes the
// spares up front, sized for the memory's working size; past it a new entry allocates as usual.

#include <cstddef>
#include <iterator>
#include <vector>

template <typename Tree>
class NodeSpare {
 public:
  using Key = typename Tree::key_type;

  // Makes `count` spare nodes.
  void make(size_t count) {
    spare_.reserve(spare_.size() + count);
    Tree maker;
    for (size_t i = 0; i < count; ++i) spare_.push_back(maker.extract(maker.emplace().first));
  }

  // A set: adds a key when it is absent; true when it was new.
  bool insert(Tree& tree, const Key& key) {
    if (tree.find(key) != tree.end()) return false;
    if (spare_.empty()) return tree.insert(key).second;
    typename Tree::node_type node = take();
    node.value() = key;
    tree.insert(std::move(node));
    return true;
  }

  // A map: the value of a key, added as a default value when absent (what `tree[key]` gives).
  template <typename Map = Tree>
  typename Map::mapped_type& at(Map& tree, const Key& key) {
    const auto found = tree.find(key);
    if (found != tree.end()) return found->second;
    if (spare_.empty()) return tree[key];
    typename Tree::node_type node = take();
    node.key() = key;
    node.mapped() = typename Map::mapped_type{};
    return tree.insert(std::move(node)).position->second;
  }

  // Forgets every entry ordered before `bound`, keeping their nodes.
  void erase_before(Tree& tree, const Key& bound) {
    const auto end = tree.lower_bound(bound);
    while (tree.begin() != end) spare_.push_back(tree.extract(tree.begin()));
  }

  // Forgets every entry a predicate holds for, keeping their nodes.
  template <typename Predicate>
  void erase_if(Tree& tree, Predicate forget) {
    for (auto it = tree.begin(); it != tree.end();) {
      const auto next = std::next(it);
      if (forget(*it)) spare_.push_back(tree.extract(it));
      it = next;
    }
  }

  size_t spare() const { return spare_.size(); }

 private:
  typename Tree::node_type take() {
    typename Tree::node_type node = std::move(spare_.back());
    spare_.pop_back();
    return node;
  }

  std::vector<typename Tree::node_type> spare_;
};
