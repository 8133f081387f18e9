#pragma once
#include "Beside.hpp"
#include "low/Low.hpp"
