#pragma once
// Internal to data/: helpers the topics of the data binding module share.
#include "platform/data/DB.h"

namespace vkozrl {

// Blob, graphic and typed binary fields (field type ordinals 15, 17 and 21).
bool IsBlobField(const db::TField* AField);

}  // namespace vkozrl
