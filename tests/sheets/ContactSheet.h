// A contact sheet: many screens of the game, each scaled down into a labelled tile, on one
// picture a person can look over at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

class ContactSheet {
public:
    // Tiles `tileWidth` pixels wide, as tall as the screens' shape asks, `columns` to a row.
    ContactSheet(int tileWidth, int screenWidth, int screenHeight, int columns);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;

    // A screen (ARGB8888, rows from the top) scaled down by area into the next tile, with its
    // label in the band above it.
    void add(const std::string& label, const std::vector<uint32_t>& argb, int w, int h);
    int tiles() const { return static_cast<int>(labels_.size()); }
    const std::vector<std::string>& labels() const { return labels_; }
    // Writes the sheet as PNG; false when the font or the file fails.
    bool save(const std::string& path) const;

private:
    struct Impl;
    Impl* impl_;
    int tileW_, tileH_, columns_;
    std::vector<std::vector<uint32_t>> tiles_;
    std::vector<std::string> labels_;
};

}  // namespace sheets
