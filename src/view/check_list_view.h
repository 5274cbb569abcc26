#pragma once
// The component page's check list, with only the operations the page needs: the seam between
// the page's behaviour (actions/component_page) and each face's list control. Rows are ANSI
// text in the launcher's code page. Tests use a recording fake.
#include <string>

namespace autorun {

class CheckListView {
public:
    virtual ~CheckListView() = default;
    virtual void Clear() = 0;
    virtual void AddRow(const std::string& text) = 0;  // unticked
    virtual int RowCount() const = 0;
    virtual bool Checked(int row) const = 0;
    virtual void SetChecked(int row, bool checked) = 0;  // raises no toggle event
    virtual int CurrentRow() const = 0;                  // -1 when no row is current
    virtual void SetCurrentRow(int row) = 0;
    virtual int RowAt(int x, int y) const = 0;  // -1 below the last row
    virtual bool HasFocus() const = 0;
    virtual void TakeFocus() = 0;
};

}  // namespace autorun
