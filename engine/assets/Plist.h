#pragma once

#include <string>

#include "engine/base/Result.h"
#include "engine/base/Value.h"

namespace tw {

// Reads an XML property list (through pugixml) into Values: dict -> ValueMap, array ->
// ValueVector, string/data/date -> String (data stays base64 text), integer -> Int, real ->
// Float, true/false -> Bool. The root must be a dict or an array.
Result<Value> parsePlist(const std::string& xml, const std::string& name);

}  // namespace tw
