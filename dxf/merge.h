// merge.h - new groups for a record that keep what is unchanged.
#pragma once

#include "dxf/store.h"

namespace qrv::dxf {

// The record `fresh` with, for each group that equals (in value, see
// same_value) one of `old` at about the same place, the old text and source
// bytes, so that a changed record is written back with only its changed
// groups spelt anew.
EditedRecord merge_groups(const EditedRecord& old, GroupList fresh);

}  // namespace qrv::dxf
