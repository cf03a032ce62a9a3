#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lumora::files {

// One argument of save_bytes carried in a request header: empty when the
// header is absent or holds anything but visible ASCII and tab; otherwise
// percent-decoded leniently and read as UTF-8 (invalid sequences become U+FFFD).
std::string header_argument(const std::map<std::string, std::string>& headers, const std::string& name);

// Every "%" followed by two hex digits becomes that byte; any other "%" stays.
std::string percent_decode_lenient(std::string_view text);

}  // namespace lumora::files
