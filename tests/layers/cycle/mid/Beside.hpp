#pragma once
// An include beside the file stays inside its folder.
