/*
 * Holds a German and a Japanese table as static text in the format JUCE's LocalisedStrings reads,
 * and hands one out by language number. Nothing is parsed here, and the caller must not free the
 * pointer. Each key has to equal the English window text exactly, double spaces included, since a
 * text without an entry is shown in English.
 */
#include "tests/plugin/TestTranslations.h"

namespace zevo::test
{
namespace
{
// The "table" delimiter is needed because entries such as "WAY HOME  (C#0 D#0)" contain a bracket
// followed by a quote, which would end a plain raw string. In a raw string \n stays a backslash
// and an n, and becomes a line break when the table is read. Translations must keep %1: "%1
// progressions" with 762 gives "762 Akkordfolgen".
const char* const german = u8R"table(language: German
countries: de
"PLAY" = "SPIELEN"
"MOTION" = "BEWEGUNG"
"FORM" = "FORM"
"RECORD" = "AUFNAHME"
"SETTINGS" = "EINSTELLUNGEN"
"ABOUT" = "INFO"
"SONG LAB" = "SONG-LABOR"
"KEYSWITCH" = "TASTENSCHALTER"
"TRY NEXT" = "ALS NÄCHSTES"
"WAY HOME  (C#0 D#0)" = "HEIMWEG  (C#0 D#0)"
"WAY TO CHORUS  (C#0 D#0)" = "WEG ZUM REFRAIN  (C#0 D#0)"
"WAY TO PRE-CHORUS" = "WEG ZUM PRE-CHORUS"
"One key plays a whole chord, with a human touch" = "Eine Taste spielt einen ganzen Akkord, mit menschlichem Gefühl"
"MELODY: the notes for your melody" = "MELODIE: die Töne für deine Melodie"
"The bright keys are the notes of the chord: they always fit.\n\nThe others are the key's notes between them; hold a bright one for long notes." = "Die hellen Tasten sind die Töne des Akkords: Sie passen immer.\n\nDie anderen sind die Töne der Tonart dazwischen; für lange Töne eine helle halten."
"Got it" = "Verstanden"
"Don't show again" = "Nicht mehr zeigen"
"%1 progressions" = "%1 Akkordfolgen"
"Journey" = "Reise"
"Scale" = "Tonleiter"
)table";

// Japanese: no entry may use a character that window-texts.txt lacks.
const char* const japanese = u8R"table(language: Japanese
countries: ja
"PLAY" = "演奏"
"MOTION" = "動き"
"FORM" = "構成"
"RECORD" = "録音"
"SETTINGS" = "設定"
"ABOUT" = "情報"
"SONG LAB" = "ソングラボ"
"KEYSWITCH" = "キースイッチ"
"TRY NEXT" = "次のおすすめ"
"Version" = "バージョン"
"WAY HOME  (C#0 D#0)" = "帰り道  (C#0 D#0)"
"WAY TO CHORUS  (C#0 D#0)" = "サビへの道  (C#0 D#0)"
"WAY TO PRE-CHORUS" = "Bメロへの道"
"One key plays a whole chord, with a human touch" = "一つのキーで一つのコードを、人の手の揺らぎで"
"MELODY: the notes for your melody" = "メロディー：メロディーに使える音"
"The bright keys are the notes of the chord: they always fit.\n\nThe others are the key's notes between them; hold a bright one for long notes." = "明るいキーはコードの音で、いつでも合います。\n\nほかのキーはその間にある調の音です。長く伸ばす音には明るいキーを選び、ほかのキーはその間の音に使いましょう。"
"Got it" = "わかりました"
"Don't show again" = "今後表示しない"
"%1 progressions" = "%1 の進行"
"Journey" = "旅"
"Scale" = "スケール"
"SONG" = "曲"
"WAYS" = "道"
"FEEL" = "揺らぎ"
"Sound" = "音色"
"Timing" = "タイミング"
"Bass" = "ベース"
"Swing" = "スイング"
"Verse" = "Aメロ"
"Pre-chorus" = "Bメロ"
"Chorus" = "サビ"
"Bridge" = "Cメロ"
"Style" = "スタイル"
"Colour" = "色"
"New song" = "次の曲"
"New" = "次"
"Use this song (C1-C4)" = "この曲を使う (C1-C4)"
"A new song." = "曲ができました。"
"Nothing made yet" = "まだ曲がありません"
"Or browse the %1 progressions in the library" = "または %1 の進行から選びます"
)table";
} // namespace

const char* testTranslation (int language)
{
    // Language 1, English, gets null like any other number without a table, so check the result
    // before making a string of it.
    return language == 2 ? german : language == 4 ? japanese : nullptr;
}
} // namespace zevo::test
