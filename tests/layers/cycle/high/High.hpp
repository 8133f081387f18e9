#pragma once
#include "mid/Mid.hpp"
