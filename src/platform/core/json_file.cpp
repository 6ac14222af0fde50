/*
 * Reads JSON from a file or from text and turns a failed open, read or parse into a log line and
 * an empty optional, so callers test the result and need not catch the parser's exceptions.
 * ReadJsonFile passes the whole file to ParseJsonText, with the path as its source name.
 */
#include "platform/core/json_file.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {

// Line and column (both from 1) of a byte offset, for error lines people can follow.
std::string DescribePlace(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::ostringstream place;
    place << "byte " << byte << " (line " << line << ", column " << column << ")";
    return place.str();
}

}  // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        std::string line(source);
        line += ": JSON syntax error at ";
        line += DescribePlace(text, error.byte);
        line += ": ";
        line += error.what();
        Log::Error(line);
        return std::nullopt;
    } catch (const Json::exception& error) {
        // A number too large for a double (1e400) is no syntax error but stops the parse too.
        Log::Error(std::string(source) + ": JSON that cannot be read: " + error.what());
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings untranslated, so reported offsets match the file.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Log::Error("Could not open \"" + file.string() + "\"");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    if (stream.bad()) {
        Log::Error("Could not read \"" + file.string() + "\"");
        return std::nullopt;
    }
    // An empty file ends up here as a syntax error.
    return ParseJsonText(text, file.string());
}

}  // namespace platform
