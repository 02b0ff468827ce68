#pragma once
// The value under a key of a map, or a fallback when the key is absent: the lookup of ranks, training and records
// that may not have an entry yet.

template <typename Map>
typename Map::mapped_type map_value_or(const Map& map, const typename Map::key_type& key,
                                       typename Map::mapped_type fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
