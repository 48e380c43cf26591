#pragma once
// Every kind's class of control, for a window that uses many of them; a
// file that uses a few includes their own headers (platform/gui/kinds/).

#include "platform/gui/kinds/balloon_tip.hpp"
#include "platform/gui/kinds/button.hpp"
#include "platform/gui/kinds/canvas.hpp"
#include "platform/gui/kinds/check_box.hpp"
#include "platform/gui/kinds/combo_box.hpp"
#include "platform/gui/kinds/edit_box.hpp"
#include "platform/gui/kinds/file_dialog.hpp"
#include "platform/gui/kinds/label.hpp"
#include "platform/gui/kinds/picture_box.hpp"
#include "platform/gui/kinds/radio_button.hpp"
#include "platform/gui/kinds/ranged.hpp"
#include "platform/gui/kinds/super_button.hpp"
#include "platform/gui/kinds/tab_control.hpp"
#include "platform/gui/kinds/timer.hpp"
