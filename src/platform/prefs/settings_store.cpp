/*
 * Keeps integer and string settings in memory, loads them from one JSON object in a Storage and
 * writes that object back whole. Load sorts the entries: 32-bit integers and strings go to
 * values_, other values that can be written back go to unread_ as JSON text, and for the rest the
 * original bytes are copied aside. Save writes both maps together, but only after content that
 * could not be read, or that a setter replaced, is kept elsewhere; if that fails it leaves the
 * file alone. Work that Load could not finish waits in pending_ and is tried again by Save.
 */
#include "platform/prefs/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

using nlohmann::json;

// Counts the names tried for a corrupt file before giving up, so that a storage that
// claims every name exists cannot hold the game in a loop.
constexpr int kMaxCorruptCopies = 10000;
// A value nested deeper is not kept: writing it back would recurse as deep.
constexpr int kMaxKeptDepth = 64;
// U+FFFD in UTF-8, three bytes long like the markers it replaces in messages.
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";
constexpr const char* kCannotBeKept = "it holds values that cannot be kept";

// Shared by Current and SetCurrent; null until a store is installed.
SettingsStore*& CurrentStore() {
    static SettingsStore* store = nullptr;
    return store;
}

bool FitsInt32(const json& value) {
    // Unsigned comes first because the reader's is_number_integer is true for unsigned numbers
    // too, and 18446744073709551615 read as a signed 64-bit value would turn into -1 and seem to
    // fit.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

// A key as JSON text, for log lines: quoted, with its control characters escaped.
std::string Quoted(std::string_view key) {
    // The replace handler matters: with the default one, dump throws on a key that is not UTF-8.
    return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Expects a value that Parse has found to be neither a string nor a 32-bit integer, which is why a
// number that is not a float is called out of range without a check.
std::string DescribeValue(const json& value) {
    if (value.is_number_float()) {
        return "the number " + value.dump();
    }
    if (value.is_number()) {
        return "the number " + value.dump() + ", outside 32-bit integers";
    }
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    return value.dump();  // true, false, null
}

// The length of the valid UTF-8 sequence that starts at bytes[i], or 0.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
    // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        // 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms of ASCII,
        // and F5 and above lie past U+10FFFF.
        return 0;
    }
    // The length test runs first, so a sequence cut off at the end is refused without reading past
    // it: E2 82 as the last two bytes needs three. Only the second byte can have a range narrower
    // than 80 to BF.
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Steps from sequence to sequence, so it never tests a continuation byte as a lead. Empty input
// counts as valid.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// A character that the text holds nowhere, written or escaped, other than `taken`: one of
// the noncharacters U+FDD0..U+FDEF, which Unicode leaves to programs for their own use.
// Empty if all occur.
std::string UnusedMarker(const std::string& bytes, std::string_view taken = {}) {
    std::string lower = bytes;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (int code = 0xFDD0; code <= 0xFDEF; ++code) {
        // The candidates share their first two bytes and differ in the low six bits: U+FDD0 gives
        // EF B7 90 and U+FDEF gives EF B7 AF.
        const std::string utf8 = {'\xEF', '\xB7', static_cast<char>(0x80 | (code & 0x3F))};
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", code);
        // The escaped form has to be absent too, because the reader turns it into the character
        // itself, and an intact value would then look marked.
        if (utf8 != taken && bytes.find(utf8) == std::string::npos &&
            lower.find(escape) == std::string::npos) {
            return utf8;
        }
    }
    return {};
}

// The bytes with each byte that is no part of valid UTF-8 replaced by the marker.
std::string MarkInvalidBytes(std::string_view bytes, const std::string& marker) {
    std::string marked;
    marked.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            // Moves on by one byte only, so a valid character right after a bad byte survives: FF
            // 41 becomes the marker followed by "A".
            marked += marker;
            ++i;
        } else {
            marked.append(bytes.substr(i, length));
            i += length;
        }
    }
    return marked;
}

// Makes marked text fit for a log line by showing U+FFFD in place of the marker. An empty marker
// means nothing was marked, and searching for it would match at every position.
std::string Unmarked(std::string text, const std::string& marker) {
    if (marker.empty()) {
        return text;
    }
    // Marker and replacement are equally long, so at + 3 is the first byte after the one just
    // replaced.
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + 3)) {
        text.replace(at, marker.size(), kReplacementCharacter);
    }
    return text;
}

// Without the test for an empty marker, find would succeed in every text and Parse would skip
// every string in a file where nothing was marked.
bool Contains(const std::string& text, const std::string& marker) {
    return !marker.empty() && text.find(marker) != std::string::npos;
}

// Whether a number as written is too large for the JSON reader, which reads what does not
// fit 64-bit integers as a double and refuses the whole text at a number past a double's
// range (1e400). Only a number with an exponent or of hundreds of digits can be one.
bool TooLargeToRead(std::string_view number) {
    // A double reaches about 1.8e308, so fewer than 300 characters without an exponent cannot
    // overflow it; this spares ordinary numbers a parse of their own.
    if (number.size() < 300 && number.find_first_of("eE") == std::string_view::npos) {
        return false;
    }
    try {
        // Parsed only to see what it throws. out_of_range is caught ahead of json::exception,
        // which is its base class.
        const json parsed = json::parse(number);
        static_cast<void>(parsed);
    } catch (const json::out_of_range&) {
        return true;
    } catch (const json::exception&) {
        // Not a number at all: the reader says so when it reads the whole text.
    }
    return false;
}

// Where the numbers too large to read stand in the text (outside its strings), as offset
// and length.
std::vector<std::pair<std::size_t, std::size_t>> NumbersTooLargeToRead(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    // Digits inside strings are not numbers, so the scan has to know which quotes open and close a
    // string.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes the whole run of characters a number can consist of. In {"a":1e400} the run
            // starts at 5 and ends before 10, giving the pair (5, 5).
            std::size_t end = text.find_first_not_of("+-.0123456789eE", i);
            end = end == std::string_view::npos ? text.size() : end;
            if (TooLargeToRead(text.substr(i, end - i))) {
                found.emplace_back(i, end - i);
            }
            // The run holds at least the character at i, so this never steps back; the loop's own
            // increment then lands on end.
            i = end - 1;
        }
    }
    return found;
}

// The text with each of those numbers written as a string of the marker and the number,
// so that the reader takes the text and the one value holding such a number can be skipped.
std::string MarkNumbers(std::string_view text,
                        const std::vector<std::pair<std::size_t, std::size_t>>& numbers,
                        const std::string& marker) {
    std::string marked;
    marked.reserve(text.size() + numbers.size() * (marker.size() + 2));
    std::size_t copied = 0;
    // Relies on the pairs being in ascending order without overlap, as the scan finds them. With M
    // as the marker, {"a":1e400} becomes {"a":"M1e400"}.
    for (const auto& [at, length] : numbers) {
        marked.append(text.substr(copied, at - copied));
        marked += '"';
        marked += marker;
        marked.append(text.substr(at, length));
        marked += '"';
        copied = at + length;
    }
    // What follows the last number.
    marked.append(text.substr(copied));
    return marked;
}

// How deep the value nests, counted without recursion and no further than past the limit.
int Depth(const json& value) {
    int deepest = 0;
    // The innermost plain value counts as a level of its own: 5 is 1 deep, [[5]] is 3, and 64
    // lists around a number are 65, one past the limit.
    std::vector<std::pair<const json*, int>> open{{&value, 1}};
    while (!open.empty() && deepest <= kMaxKeptDepth) {
        const auto [next, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        if (next->is_structured()) {
            for (const json& child : *next) {
                open.emplace_back(&child, depth + 1);
            }
        }
    }
    return deepest;
}

}  // namespace

// Holds the storage by reference, so it must outlive the store. Nothing is read before Load.
SettingsStore::SettingsStore(Storage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {}

// Starts over from the file, dropping unsaved changes and whatever was still pending. A missing
// file gives an empty store with nothing pending; an unusable one gives an empty store after the
// file is moved aside, or with the move left for Save to repeat.
void SettingsStore::Load() {
    values_.clear();
    unread_.clear();
    pending_ = Pending::Nothing;
    pendingBytes_.clear();
    unreadSource_.clear();
    unreadSourceKeptIn_.clear();
    replaced_.clear();
    storage_.RemoveLeftovers(fileName_);
    const ReadResult file = storage_.Read(fileName_);
    switch (file.status) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Unreadable:
            if (!SetAsideCorruptFile("it could not be read", true)) {
                // Holds Save back from overwriting a file whose content exists nowhere else.
                pending_ = Pending::MoveFileAside;
            }
            return;
        case ReadStatus::Found:
            break;
    }
    std::string reason;
    if (!Parse(file.bytes, reason)) {
        values_.clear();
        unread_.clear();
        if (!SetAsideCorruptFile(reason, true)) {
            pending_ = Pending::MoveFileAside;
        }
        return;
    }
    if (!unread_.empty()) {
        // Needed as long as there are unread values: if a setter replaces one, KeepReplacedValues
        // copies these bytes aside.
        unreadSource_ = file.bytes;
    }
    if (!pendingBytes_.empty()) {
        // Parse kept the bytes: something in them cannot be written back.
        if (std::string aside = CopyAside(pendingBytes_, kCannotBeKept); !aside.empty()) {
            // This copy contains the unread values as well, so replacing one before the next write
            // needs no second copy.
            unreadSourceKeptIn_ = std::move(aside);
            pendingBytes_.clear();
        } else {
            pending_ = Pending::CopyBytesAside;
        }
    }
}

bool SettingsStore::Save() {
    // Comes before anything is built or written. A refused save keeps all settings in memory, so a
    // later call can succeed.
    if (!KeepPendingBytes()) {
        Log::Error("Did not save the settings over " + storage_.Describe(fileName_) +
                   ": what it holds could not be read and could not be kept elsewhere");
        return false;
    }
    json object = json::object();
    for (const auto& [key, text] : unread_) {
        // The text came from dump in Parse, so it parses again. No key is in both maps, since the
        // parsed object holds each key once and the setters take it out of unread_ first.
        object[key] = json::parse(text);
    }
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    // Bytes that are not UTF-8 are written as U+FFFD rather than failing every save.
    std::string text = object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (text.size() > Storage::kMaxReadBytes) {
        // Only what the next start reads may be written: compact, if that fits.
        text = object.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    }
    // Reached with the compact form if the indented one was too long.
    if (text.size() > Storage::kMaxReadBytes) {
        Log::Error("Did not save the settings to " + storage_.Describe(fileName_) + ": they take " +
                   std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(Storage::kMaxReadBytes) +
                   " a start reads; the file keeps its previous content");
        return false;
    }
    // Placed after the size check, so that a save refused for its size makes no copy, and before
    // the write that destroys the replaced values.
    if (!KeepReplacedValues()) {
        return false;
    }
    if (!storage_.WriteAtomically(fileName_, text)) {
        Log::Error("Could not save the settings to " + storage_.Describe(fileName_));
        return false;
    }
    // What the file now holds of the values not read, should the game set one later.
    if (unread_.empty()) {
        unreadSource_.clear();
    } else {
        unreadSource_ = std::move(text);
    }
    // The copy named here shows the file before this write; an unread value replaced from now on
    // needs a copy of the new content.
    unreadSourceKeptIn_.clear();
    return true;
}

// A key whose value was not read counts as absent here, in the getters and in Keys, even though
// Save still writes it.
bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    // Null when the key holds the other type. The caller then gets the default, and the stored
    // value stays as it is.
    const int* number = std::get_if<int>(&found->second);
    if (number == nullptr) {
        Log::Warning("Setting " + Quoted(key) + " holds a string, not an integer; reading " +
                     std::to_string(defaultValue));
        return defaultValue;
    }
    return *number;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // Must come first: it notes the old value for the next Save and keeps the key from being in
    // both maps.
    ReplaceUnread(key);
    values_.insert_or_assign(std::string(key), value);
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    if (text == nullptr) {
        Log::Warning("Setting " + Quoted(key) + " holds an integer, not a string; reading " +
                     Quoted(defaultValue));
        return defaultValue;
    }
    return *text;
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    ReplaceUnread(key);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    // An unread value deleted here leaves no note in replaced_. If a setter replaced it earlier,
    // that note stays and Save reports the key as removed.
    unread_.erase(std::string(key));
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void SettingsStore::DeleteAll() {
    values_.clear();
    unread_.clear();
    // With the notes gone, the next Save makes no copy for replaced values. A pending move or copy
    // from Load still stands and is carried out first.
    replaced_.clear();
}

// Returns copies of the names, so the caller may change the store while going through them.
std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Only the first set of an unread key finds it here, so each such key is noted once however often
// it is set afterwards.
void SettingsStore::ReplaceUnread(std::string_view key) {
    const auto found = unread_.find(key);
    if (found != unread_.end()) {
        // The text is moved out before the entry is erased; the key can only be copied, as map
        // keys are const.
        replaced_.emplace_back(found->first, std::move(found->second));
        unread_.erase(found);
    }
}

// Sees to it that the file content holding replaced values exists in a copy, and logs what
// changed. False means no copy could be made and the file must not be overwritten.
bool SettingsStore::KeepReplacedValues() {
    if (replaced_.empty() || unreadSource_.empty()) {
        replaced_.clear();
        return true;
    }
    std::string what;
    for (const auto& [key, text] : replaced_) {
        // Builds one message for all replaced keys, such as "volume" held 0.5, now 3. The new
        // value is looked up now, so it is the one about to be saved, not the first one set.
        what += (what.empty() ? "" : ", ") + Quoted(key) + " held " + text + ", now ";
        const auto found = values_.find(key);
        if (found == values_.end()) {
            what += "removed";
        } else if (const int* number = std::get_if<int>(&found->second)) {
            what += std::to_string(*number);
        } else {
            what += Quoted(std::get<std::string>(found->second));
        }
    }
    const std::string described = storage_.Describe(fileName_);
    // A copy from Load, from KeepPendingBytes or from an earlier Save whose write failed already
    // holds this content, so a warning is enough.
    if (!unreadSourceKeptIn_.empty()) {
        Log::Warning("Settings file " + described +
                     ": values the game could not read are set: " + what +
                     "; the file as it was is kept in " + storage_.Describe(unreadSourceKeptIn_));
        replaced_.clear();
        return true;
    }
    std::string aside = CopyAside(unreadSource_, "values the game could not read are set: " + what);
    if (aside.empty()) {
        // replaced_ is left filled, so the next Save tries the copy again.
        return false;
    }
    unreadSourceKeptIn_ = std::move(aside);
    replaced_.clear();
    return true;
}

SettingsStore* SettingsStore::Current() {
    return CurrentStore();
}

// Keeps a bare pointer: the store has to stay alive while it is installed, and null uninstalls it.
void SettingsStore::SetCurrent(SettingsStore* store) {
    CurrentStore() = store;
}

// Fills values_ and unread_. False, with the reason, means the text as a whole is unusable, and is
// decided before the first entry is stored. Single values that cannot be kept are logged and
// skipped, and the result is still true.
bool SettingsStore::Parse(const std::string& bytes, std::string& reason) {
    // Bytes that are not UTF-8 are marked so that the JSON reader takes them and the one
    // value holding them can be skipped; outside a string they still make bad JSON.
    std::string marker;
    std::string text = bytes;
    if (!IsUtf8(bytes)) {
        marker = UnusedMarker(bytes);
        if (marker.empty()) {
            reason = "it holds bytes that are not UTF-8 text";
            return false;
        }
        text = MarkInvalidBytes(bytes, marker);
    }
    // So are numbers too large to read, with a marker of their own.
    std::string numberMarker;
    if (const auto numbers = NumbersTooLargeToRead(text); !numbers.empty()) {
        // The two markers must differ, because the loop below tells by them whether a value held
        // bad bytes or a number too large.
        numberMarker = UnusedMarker(text, marker);
        if (numberMarker.empty()) {
            reason = "it holds numbers too large to read";
            return false;
        }
        text = MarkNumbers(text, numbers, numberMarker);
    }
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // The reader's message can quote the text it was given, markers included, so they are
        // replaced before it is logged.
        reason =
            "it is not valid JSON (" + Unmarked(Unmarked(error.what(), marker), numberMarker) + ")";
        return false;
    }
    if (!document.is_object()) {
        reason = std::string("it holds a JSON ") + document.type_name() + ", not an object";
        return false;
    }
    const std::string file = "Settings file " + storage_.Describe(fileName_) + ": ";
    bool lost = false;
    for (const auto& [key, value] : document.items()) {
        const std::string shownKey = Quoted(Unmarked(key, marker));
        // The original bytes of such a key are no longer in the parsed text, so it could not be
        // written back under its own name.
        if (Contains(key, marker)) {
            Log::Warning(file + "the key " + shownKey + " is not UTF-8 text; skipped");
            lost = true;
        } else if (value.is_string()) {
            std::string string = value.get<std::string>();
            if (Contains(string, marker)) {
                Log::Warning(file + "the value of " + shownKey + " is not UTF-8 text; skipped");
                lost = true;
            } else if (Contains(string, numberMarker)) {
                // Dropping the marker from the front leaves the number as the file wrote it, such
                // as 1e400.
                Log::Warning(file + "the value of " + shownKey + " is the number " +
                             string.substr(numberMarker.size()) + ", too large to read; skipped");
                lost = true;
            } else {
                values_.emplace(key, std::move(string));
            }
        } else if (FitsInt32(value)) {
            // FitsInt32 has checked the range, so the cast loses nothing: 2147483647 is stored
            // here, while 2147483648 ends up in unread_.
            values_.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        } else if (Depth(value) > kMaxKeptDepth) {
            Log::Warning(file + "the value of " + shownKey + " nests deeper than " +
                         std::to_string(kMaxKeptDepth) + " levels; skipped");
            lost = true;
        } else {
            // The depth test has to come before this, as dump recurses into the value. The text is
            // the reader's own form, so 1.50 is kept as 1.5.
            std::string dumped = value.dump();
            // Searching the dumped text finds a marker at any level inside a list or object; one
            // bad member drops the whole value.
            if (Contains(dumped, marker)) {
                Log::Warning(file + "the value of " + shownKey + " is not UTF-8 text; skipped");
                lost = true;
                continue;
            }
            if (Contains(dumped, numberMarker)) {
                Log::Warning(file + "the value of " + shownKey +
                             " holds a number too large to read; skipped");
                lost = true;
                continue;
            }
            Log::Warning(file + "the value of " + shownKey + " is " + DescribeValue(value) +
                         ", not a 32-bit integer or a string; not read, kept as it is until "
                         "the key is set");
            unread_.emplace(key, std::move(dumped));
        }
    }
    if (lost) {
        // The bytes as read, not the marked text, so that the copy matches the file exactly.
        pendingBytes_ = bytes;
    }
    return true;
}

// Takes the lowest free number: with .corrupt-1 and .corrupt-2 present it returns the name ending
// in .corrupt-3. An empty result means none was free, which the callers treat as a failure.
std::string SettingsStore::FreeAsideName() {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        std::string asideName = fileName_ + ".corrupt-" + std::to_string(n);
        if (!storage_.Exists(asideName)) {
            return asideName;
        }
    }
    return {};
}

// Moves the file out of the way, so afterwards none stands under its own name. The loading flag
// changes only the wording of the log.
bool SettingsStore::SetAsideCorruptFile(const std::string& reason, bool loading) {
    const std::string described = storage_.Describe(fileName_);
    const std::string asideName = FreeAsideName();
    if (!asideName.empty() && storage_.MoveAside(fileName_, asideName)) {
        Log::Error("Settings file " + described + " is unusable: " + reason + "; moved it to " +
                   storage_.Describe(asideName) +
                   (loading ? " and starting with empty settings" : " before saving"));
        return true;
    }
    Log::Error("Settings file " + described + " is unusable: " + reason +
               "; could not move it aside" +
               (loading ? ", starting with empty settings and saving nothing over it" : ""));
    return false;
}

// Leaves the settings file in place and writes the given bytes under a free name, which it
// returns. Empty means the copy failed and the caller must not overwrite the file.
std::string SettingsStore::CopyAside(const std::string& bytes, const std::string& reason) {
    const std::string described = storage_.Describe(fileName_);
    std::string asideName = FreeAsideName();
    if (!asideName.empty() && storage_.WriteAtomically(asideName, bytes)) {
        Log::Warning("Settings file " + described + ": " + reason + "; copied it to " +
                     storage_.Describe(asideName));
        return asideName;
    }
    Log::Error("Settings file " + described + ": " + reason +
               "; could not copy it aside, saving nothing over it");
    return {};
}

// Repeats at each Save what Load could not finish, and returns true once nothing is left to keep.
bool SettingsStore::KeepPendingBytes() {
    switch (pending_) {
        case Pending::Nothing:
            return true;
        case Pending::MoveFileAside:
            // If the file has gone in the meantime, there is nothing left to protect and the move
            // counts as done.
            if (!storage_.Exists(fileName_) || SetAsideCorruptFile("it could not be read", false)) {
                pending_ = Pending::Nothing;
            }
            break;
        case Pending::CopyBytesAside:
            if (std::string aside = CopyAside(pendingBytes_, kCannotBeKept); !aside.empty()) {
                // The copy is worth remembering only while there is content with unread values
                // that KeepReplacedValues might want to copy.
                if (!unreadSource_.empty()) {
                    unreadSourceKeptIn_ = std::move(aside);
                }
                pending_ = Pending::Nothing;
                pendingBytes_.clear();
            }
            break;
    }
    // After a failed attempt pending_ is unchanged, so this Save is refused and the next one tries
    // again.
    return pending_ == Pending::Nothing;
}

}  // namespace platform
