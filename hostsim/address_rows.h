#pragma once
// The simulated host's address table as painted: the host's own rows (its allocators, small
// functions and globals), then every area's rows, in the order they are painted. The objects
// behind the globals are created as the rows are gathered.
#include <vector>

#include "hostsim/core/address_table.h"

namespace hostsim {

std::vector<AddressEntry> addressRows();

}  // namespace hostsim
