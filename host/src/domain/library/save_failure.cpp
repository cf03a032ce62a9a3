#include "library/save_failure.h"

#include <cerrno>

namespace lumora {

Error save_failure(const Error& error) {
  if (!error.code().empty()) return error;
  switch (error.os_errno()) {
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the Windows C library
    case EDQUOT:
#endif
    case EFBIG:
      return fail_code("disk_full");
    case EROFS:
    case EACCES:
    case EPERM:
      return fail_code("folder_read_only");
    default:
      return error;
  }
}

}  // namespace lumora
