// Display names as players read them. A name is kept trimmed and in NFC; it is refused when it is
// not text, holds control characters or direction overrides, shows nothing, or is too short or
// too long counted in the characters a reader sees (grapheme clusters). Names that read alike
// (case, width and compatibility forms, look-alike letters of other scripts) share one key, and
// the store keeps the key unique.
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>
#include <string>

#include "backend/Ranking.h"

namespace ranking {

namespace {

// Longer input is refused before any Unicode work: 25 characters need far fewer bytes, even
// emoji sequences.
constexpr size_t kDisplayNameMaxBytes = 1024;
// A character carries at most this many combining marks: enough for Vietnamese, Thai, Hebrew
// points or Indic vowel signs, too few for a tower of stacked marks that spills over other rows.
constexpr int kMaxMarksPerCharacter = 4;

bool validUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

bool isBlank(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

// Characters that would break a line or a row: C0 and C1 controls, line and paragraph separators.
bool isControl(UChar32 c) {
    const int8_t t = u_charType(c);
    return t == U_CONTROL_CHAR || t == U_LINE_SEPARATOR || t == U_PARAGRAPH_SEPARATOR;
}

// Embeddings, overrides and isolates turn the text around it, in the name and after it.
bool isDirectionOverride(UChar32 c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Nothing a reader sees: blanks, format characters (zero-width joiners and spaces, direction
// marks), and whatever else Unicode draws as nothing (fillers, variation selectors).
bool isInvisible(UChar32 c) {
    return isBlank(c) || isControl(c) || u_charType(c) == U_FORMAT_CHAR ||
           u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

icu::UnicodeString trimmed(const icu::UnicodeString& s) {
    int32_t begin = 0, end = s.length();
    while (begin < end && isBlank(s.char32At(begin))) begin = s.moveIndex32(begin, 1);
    while (end > begin) {
        const int32_t before = s.moveIndex32(end, -1);
        if (!isBlank(s.char32At(before))) break;
        end = before;
    }
    return icu::UnicodeString(s, begin, end - begin);
}

// Trimmed and in NFC; the input must be valid UTF-8.
icu::UnicodeString shownForm(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString s = trimmed(icu::UnicodeString::fromUTF8(name));
    if (U_FAILURE(status)) return s;
    icu::UnicodeString out = nfc->normalize(s, status);
    return U_SUCCESS(status) ? out : s;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::UnicodeString caseFolded(const icu::UnicodeString& s) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) return s;
    icu::UnicodeString out = fold->normalize(s, status);
    return U_SUCCESS(status) ? out : s;
}

// One checker for the whole process: making a skeleton only reads it, from any thread.
const USpoofChecker* spoofChecker() {
    struct Owner {
        USpoofChecker* checker = nullptr;
        Owner() {
            UErrorCode status = U_ZERO_ERROR;
            checker = uspoof_open(&status);
            if (U_FAILURE(status)) checker = nullptr;
        }
        ~Owner() {
            if (checker) uspoof_close(checker);
        }
    };
    static const Owner owner;
    return owner.checker;
}

icu::UnicodeString skeleton(const icu::UnicodeString& s) {
    const USpoofChecker* checker = spoofChecker();
    if (!checker) return s;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    uspoof_getSkeletonUnicodeString(checker, 0, s, out, &status);
    return U_SUCCESS(status) ? out : s;
}

}  // namespace

std::string normaliseDisplayName(const std::string& name) {
    if (name.size() > kDisplayNameMaxBytes || !validUtf8(name)) return name;
    return utf8(shownForm(name));
}

std::string displayNameProblem(const std::string& name) {
    if (name.size() > kDisplayNameMaxBytes)
        return "the display name is longer than " + std::to_string(kDisplayNameMax) + " characters";
    if (!validUtf8(name)) return "the display name is not valid UTF-8";

    const icu::UnicodeString raw = icu::UnicodeString::fromUTF8(name);
    bool visible = false;
    for (int32_t i = 0; i < raw.length(); i = raw.moveIndex32(i, 1)) {
        const UChar32 c = raw.char32At(i);
        if (isControl(c)) return "the display name holds a control character";
        if (isDirectionOverride(c)) return "the display name holds a direction override";
        if (!isInvisible(c)) visible = true;
    }
    if (!visible) return "the display name shows nothing";

    // Characters as a reader counts them, in the form the name is kept in.
    const icu::UnicodeString shown = shownForm(name);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !characters) return "the display name cannot be checked";
    characters->setText(shown);
    // A character that is only format characters or joiners takes no room and is not counted;
    // a blank between words is.
    int count = 0;
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        int marks = 0;
        bool takesRoom = false;
        for (int32_t i = start; i < end; i = shown.moveIndex32(i, 1)) {
            const UChar32 c = shown.char32At(i);
            if (isMark(c)) ++marks;
            if (isBlank(c) || !isInvisible(c)) takesRoom = true;
        }
        if (marks > kMaxMarksPerCharacter)
            return "a character of the display name carries more than " +
                   std::to_string(kMaxMarksPerCharacter) + " combining marks";
        if (takesRoom) ++count;
    }
    if (count < kDisplayNameMin)
        return "the display name is shorter than " + std::to_string(kDisplayNameMin) + " characters";
    if (count > kDisplayNameMax)
        return "the display name is longer than " + std::to_string(kDisplayNameMax) + " characters";
    return "";
}

std::string displayNameKey(const std::string& name) {
    if (name.size() > kDisplayNameMaxBytes || !validUtf8(name)) return name;
    // Case, width and compatibility forms fold away (and the invisible characters with them), then
    // look-alikes of other scripts meet in their skeleton; a second fold joins what the skeleton
    // writes in capitals ("0" becomes "O") with its small twin.
    return utf8(caseFolded(skeleton(caseFolded(shownForm(name)))));
}

}  // namespace ranking
