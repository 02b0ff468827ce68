#pragma once
// Takes one face out of an OpenType collection: finds the face whose family name ends in a given suffix ("SC",
// the Simplified Chinese face of the CJK collections), checked in the font's own name table, and writes it as a
// stand-alone font file with its tables copied unchanged.

#include <string>

class FontFaces {
 public:
  // The index of the first face whose family name ends with `suffix`, or -1.
  static int find_face(const std::string& collection, const std::string& suffix, std::string* family = nullptr);
  // Writes face `index` of the collection as a single font; false when the collection cannot be read or written.
  static bool extract(const std::string& collection, int index, const std::string& out);
};
