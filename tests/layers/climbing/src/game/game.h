// SPDX-License-Identifier: MIT
// What the climbing include in ../engine/world.cpp would find.
#pragma once
