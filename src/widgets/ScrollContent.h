#pragma once

class ScrollView;

// The rows of a list drawn by hand on a scroll view.
class ScrollContent {
public:
    // Hides every view of the content now and deletes it on a later pass: the tap that
    // reloads the list may come from one of its rows.
    static void removeLater(ScrollView& list);
};
