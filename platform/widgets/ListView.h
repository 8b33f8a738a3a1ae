#pragma once
// A vertical list that builds only the rows it shows and reuses rows scrolled away.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class ListView;
class ScrollView;

/// Put on every row the list view makes; tells the row's index and template.
class ListViewItem : public Component {
 public:
  ListViewItem() = default;
  ListViewItem(const ListViewItem&) = default;
  int ItemIndex() const { return itemIndex; }
  const std::string& TemplateName() const { return templateName; }
  ListView* ParentListView() const { return owner.Get(); }

 private:
  friend class ListView;
  int itemIndex = -1;
  std::string templateName;
  Ref<ListView> owner;
};

/// Sits beside a ScrollView whose content it fills with rows, top-down. Each row is asked
/// for through the row callback when it scrolls into view; rows that leave the view go
/// back to a pool of their template and are handed out again by NewListViewItem.
///
/// Row templates are objects registered by name (often inactive children of the view's
/// layout); each row is as high as its template. Rows are spaced by `spacing` and the
/// content padded by `paddingTop`, `paddingBottom` (layout units).
class ListView : public Component {
 public:
  /// Returns the row for `index` (made or reused with NewListViewItem), or nullptr for
  /// no row.
  using RowCallback = std::function<GameObject*(ListView& view, int index)>;

  ListView() = default;
  ListView(const ListView& other);

  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;

  /// Registers a row template under its object's name (replacing one of that name).
  void AddRowTemplate(GameObject* rowTemplate);

  /// Starts the list with `rowCount` rows and the callback, at its start (rows already
  /// shown are given back to their pools first).
  void InitListView(int rowCount, RowCallback callback);
  /// A row of the named template: one from its pool, else a new copy under the content.
  /// nullptr (logged) for an unknown template. Only valid inside the row callback.
  GameObject* NewListViewItem(const std::string& templateName);
  /// Changes the number of rows keeping the scroll position (clamped to the new end).
  void SetListItemCount(int rowCount);
  /// Asks the callback again for every row shown.
  void RefreshAllShownItem();
  /// Scrolls back to the start and rebuilds the rows shown.
  void ResetListView();

  int RowCount() const { return rowCount; }
  /// Rows currently built and shown, by index.
  std::vector<GameObject*> ShownRows() const;
  /// The shown row of `index`, or nullptr.
  GameObject* ShownRow(int index) const;
  /// Objects in the pool of a template (tests: reuse).
  int PooledCount(const std::string& templateName) const;
  /// Rows made since the list view was created, over all templates (tests: reuse).
  int CreatedCount() const { return createdCount; }

  /// Brings the shown rows up to date with the scroll position (runs in LateUpdate and
  /// after every operation).
  void UpdateShownRows();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Shown {
    int index;
    Ref<GameObject> row;
  };
  ScrollView* Scroll() const;
  float RowHeight(int index) const;
  float RowTop(int index) const;
  void LayoutContent();
  void Recycle(GameObject* row);
  void RecycleAll();
  GameObject* BuildRow(int index);

  std::map<std::string, Ref<GameObject>> templates;
  std::map<std::string, std::vector<Ref<GameObject>>> pools;
  std::vector<Shown> shown;    // ordered by index
  std::vector<float> heights;  // per row, the template height of the row last built there
  RowCallback callback;
  int rowCount = 0;
  int createdCount = 0;
  float defaultHeight = 100;
  bool initialised = false;
  bool inCallback = false;
  std::string lastTemplate;
};

}  // namespace platform
