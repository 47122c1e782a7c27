#pragma once
#include <span>
#include <string_view>
// Japanese and English twins of one text.
struct TextPair { std::string_view jp, en; };
// Caption of every fixed stage of a song (catalogue index 0-11), in stage order.
std::span<const TextPair> stageCaptions(int songIndex);
// The song's share texts (tweet_message / tweet_message_eng), entry 0 first.
std::span<const TextPair> shareTexts(int songIndex);
