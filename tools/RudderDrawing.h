#pragma once

#include "platform/win/PixelBuffer.h"

// The calculator's drawing: a fixed surface with its rudder swung up, and the dimension lines
// whose gaps hold the form's edit fields, laid out for the form's image rectangle.
win::PixelBuffer DrawRudderPicture();
