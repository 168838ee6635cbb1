// StopNameRules: how a bus-stop name is said where a general dictionary misses it.
#pragma once

#include "core/speech/MorphemeReading.h"

#include <vector>

namespace fareboard {

// The ways a bus-stop name is said that a general dictionary misses, applied to MeCab's words
// of a text by setting the `spoken` text of the words they change:
// - a number before a counter changes its sound as the counter asks (1丁目 イッチョーメ,
//   4条 ヨジョー, 1区 イック, a school's 一中 イッチュー), from ASCII digits or kanji numerals;
// - 前 after a noun or at a name's start is マエ (商工会議所前, 前芝), not the prefix ゼン; so
//   橋 is バシ (昭和橋), not キョー, 寺 is ジ (台徳寺, 妙仙寺前), not テラ, and after a place
//   原 is ハラ, 島 ジマ and 宿 ジュク (木浦原, 紺屋島, 玉村宿), not ゲン, トー and ヤド, and 塚,
//   河原 and 台 are voiced (恋塚 ヅカ, 地蔵河原 ガワラ, 松元台 ダイ);
// - ヶ, ヵ or ケ between kanji, on its own, is ガ (烏ヶ江); within a word the dictionary knows
//   (一ヶ月) it keeps the dictionary's reading;
// - 通 or 通り as the last word of a name after a noun is ドーリ (本町通);
// - a place name's first 上, 下 and 中 are カミ, シモ and ナカ, its last 口 グチ, 上 カミ and 中
//   ナカ (団地中; after an action, 停車中, it is during it), and a school after a place or a
//   number is ショー, チュー or コー (西小前, 三中, 二高).
// - 行き before です or at a phrase's end is a destination, ユキ (おやべ行きです).
void applyStopNameRules(std::vector<Morpheme>& words);

} // namespace fareboard
