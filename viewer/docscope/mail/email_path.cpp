// The e-mail scan window's file: folder, name and extension rules.
#include "viewer/docscope/mail/email_path.h"

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/mail/email_size.h"

namespace docscope {

EmailTarget EmailScanTarget(const std::string& folder, const std::string& name, ViewerFormatCode email_format) {
  std::string file = name;
  const std::size_t dot = file.find_last_of('.');
  const bool has_dot = dot != std::string::npos && file.find_first_of("\\/", dot) == std::string::npos;
  if (has_dot && dot + 1 == file.size()) {
    file.pop_back();
    file += EmailExtension(email_format);
  } else if (!has_dot) {
    file += EmailExtension(email_format);
  }
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += file;
  ViewerFormatCode format = FormatFromExtension(path.c_str());
  if (format == kFormatNone) {
    path.resize(path.find_last_of('.'));
    path += ".jpg";
    format = kKitFormatJpeg;
  }
  return {path, format};
}

}  // namespace docscope
