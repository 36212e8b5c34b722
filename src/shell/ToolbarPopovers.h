#pragma once

class GroupToolbar;
class MasterToolbar;
class PopoverHost;

// The window's two toolbars and the popover that opens from their buttons.
struct ToolbarPopovers {
    PopoverHost& popovers;
    MasterToolbar& toolbar;
    GroupToolbar& groupToolbar;
};
