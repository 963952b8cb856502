#include "logstore/log_store_hold.h"

#include "logstore/log_replaced_files.h"

namespace ks {

LogStoreHold::LogStoreHold(forms::Application& app, LockWait wait) : lock_(app, wait) {
  // A nested hold finds what its outermost carried over.
  if (lock_.Outermost() && !lock_.Busy()) CarryOverFromReplaced(app, lock_);
}

}  // namespace ks
