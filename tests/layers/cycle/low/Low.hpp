#pragma once
// Reaches up two folders: low -> high -> mid -> low is a cycle the check must name.
#include "high/High.hpp"
