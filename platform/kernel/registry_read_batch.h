// Internal to platform: a batch of registry reads that make up one record
// (a printer's values, its driver's). While a batch lives on a thread, each
// hive file is checked against the cache once, at the batch's first read;
// its later reads answer from that version without touching the file, so
// the record is read from one version and costs one check, not one a value.
// Writes always work on the file's latest contents.
#pragma once

#include "platform/base/export.h"

namespace lumaro {

class PLATFORM_API RegistryReadBatch {
 public:
  RegistryReadBatch();
  ~RegistryReadBatch();
  RegistryReadBatch(const RegistryReadBatch&) = delete;
  RegistryReadBatch& operator=(const RegistryReadBatch&) = delete;
};

}  // namespace lumaro
