// Cluster: a group of items with hot letters, one item a row, further columns when the
// items outnumber the rows. Base of radio buttons and check boxes.
#pragma once

#include "tv/view.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tv {

// Column layout of a cluster: item i is on row i % rows of column i / rows; a column is
// as wide as " ( ) " plus its widest item plus one blank.
struct ClusterLayout {
    int rows = 1;
    std::vector<int> columnX; // left edge of each column

    ClusterLayout(const std::vector<std::string>& tildeItems, int rows);
    int column(int item) const { return columnX[static_cast<std::size_t>(item / rows)]; }
    int row(int item) const { return item % rows; }
    // Item under (x, y) in the cluster's own coordinates, -1 when none.
    int itemAt(Point p, int itemCount) const;
};

// Current item after an arrow key in a cluster of count items over rows rows
// (Up/Down wrap through all items, Left/Right go across columns).
int clusterMove(int current, KeyCode key, int count, int rows);

class Cluster : public View {
public:
    Cluster(const Rect& bounds, std::vector<std::string> tildeItems);

    const std::vector<std::string>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    int current() const { return sel_; }
    void setCurrent(int item);

    // The whole value: an index (radio buttons) or a bit mask (check boxes).
    std::uint16_t value = 0;
    virtual bool mark(int item) const = 0;
    // What choosing the item does (choose it / toggle it).
    virtual void press(int item) = 0;
    // Whether moving onto an item also presses it.
    virtual bool pressOnMove() const { return false; }

    DataKind dataKind() const override { return DataKind::Choice; }
    void setChoiceData(std::uint16_t v) override;
    std::uint16_t getChoiceData() const override { return value; }

    void handleEvent(Event& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    // Its own context plus the index of the current item, so each item can have its
    // own hint; no context when it has none.
    std::uint16_t getHelpCtx() const override;

protected:
    // Draws the items as " <open><mark><close> Text".
    void drawBox(Canvas& canvas, const char* icon, std::uint8_t markChar);
    ClusterLayout layout() const { return ClusterLayout(items_, std::max(1, size().y)); }

private:
    void choose(int item);
    void placeCursor();
    std::vector<std::string> items_;
    int sel_ = 0;
};

} // namespace tv
