/*
 * Hands a web address or the data directory to the desktop's opener.
 */
#include "files/shell_actions.h"

#include "url/web_url.h"
#include "datadir/data_dir.h"

namespace lumora::files {

Status open_url(platform::Opener& opener, const std::string& url) {
  auto parsed = lumora::url::parse_web_url(url);
  if (!parsed || parsed->scheme != "https") return fail_code("bad_url");
  // Passes on the address as rebuilt from its parsed parts, not the page's text.
  return opener.open_uri(parsed->href());
}

Status open_data_dir(platform::Opener& opener) {
  auto dir = resolve_data_dir();
  if (!dir) return dir.failure();
  return opener.open_folder(dir.value());
}

}  // namespace lumora::files
