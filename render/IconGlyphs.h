#pragma once
// The icons the game draws, by name: the Material Design Icons names of the
// embedded icon font (fonts-materialdesignicons-webfont 1.6), each with its
// code point. Only these are baked into the atlas.
//
// An image whose sprite is an icon name draws as that icon; the game's own
// sprite names (the ads library's ad badges, the hot-offer marks) are
// aliases of icon names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct IconGlyph {
    std::string_view name;
    char32_t codepoint;
};

const std::vector<IconGlyph>& IconTable();
// Index into IconTable, or nothing for an unknown name.
std::optional<std::size_t> IconIndex(std::string_view name);
// The icon a sprite draws as: the sprite name itself when it names an icon,
// its alias otherwise, or "" (the sprite draws as a plain rectangle).
std::string IconForSprite(std::string_view spriteId);

}  // namespace render
