/*
 * Tests the saved-search tree panel over a database manager on a temporary file. The fixture saves
 * three sets, shows the panel and then hands it the manager, which fills the tree. Tests click
 * nodes and trigger context-menu items, checking the UseThis and ExecuteThis signals, the set the
 * panel exposes through SearchObject, and the delete question answered by the shell's scripted
 * dialogs. They also check how database errors surface as notices. Node pictures are compared as
 * 16-pixel images captured once in SetUp, which lets tree() render the whole tree as lines of
 * text.
 */
#include "ConsoleTestHost.h"

#include "app/console/SavedSearches.h"
#include "app/database/IOManager.h"
#include "app/model/SearchObject2.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace consoletest;

namespace {

class SavedSets : public ::testing::Test {
 protected:
  // The database is opened and the sets saved before setIOManager, so the first fill lists all
  // three; the panel is shown and exposed first so later clicks land on laid-out rows.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    io = &shell.context.CreateIOManager();
    ASSERT_TRUE(io->CheckDatabase(dir.filePath(QStringLiteral("panels.vl3"))));
    ASSERT_TRUE(io->OpenDatabase());
    // The three sets cover a name made of digits, an empty description and a description of spaces
    // only.
    save(QStringLiteral("Large bills"), QStringLiteral("Bills over 500"), {2, 4});
    save(QStringLiteral("12345"), QString(), {11, 7});
    save(QStringLiteral("Say \"when\""), QStringLiteral("   "), {22});
    panel.resize(300, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.setIOManager(io);
    ASSERT_TRUE(node("12345") && node("Invoices"));
    // The set picture comes from a set node and the request picture from a request node; the check
    // that they differ keeps picture() able to tell them apart.
    searchImage = node("12345")->icon(0).pixmap(16).toImage();
    documentImage = node("Invoices")->icon(0).pixmap(16).toImage();
    ASSERT_FALSE(searchImage.isNull());
    ASSERT_NE(searchImage, documentImage);
  }
  // Right-click tests leave the edit menu open as a popup; it is hidden after each test.
  void TearDown() override { panel.EditMenu()->hide(); }

  // Saves one set with date filter 1 and one include item per request code, named from the app's
  // enum strings; a failed save reports the set's name.
  void save(const QString& name, const QString& description, const QList<int>& types) {
    SearchObject2 set;
    set.setName(name);
    set.setDescription(description);
    set.setDateFilter(1);
    for (int type : types)
      set.IncludeItems().Add(shell.context.app().enumStrings()->QueryName(kordocs::RequestTypes(type)), type);
    ASSERT_TRUE(io->SaveSearchObject(&set)) << name.toStdString();
  }
  // The tree as text: one line per node, children indented, "*" for the set picture and "+" for
  // the request picture.
  QStringList tree() const {
    QStringList lines;
    QTreeWidget* view = panel.tvwView();
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* node = view->topLevelItem(i);
      lines << picture(node) + node->text(0);
      for (int c = 0; c < node->childCount(); ++c)
        lines << QStringLiteral("  ") + picture(node->child(c)) + node->child(c)->text(0);
    }
    return lines;
  }
  // A node without an icon gets no prefix, so a description line reads "  Bills over 500"; an icon
  // matching neither stored image gives "? ".
  QString picture(const QTreeWidgetItem* node) const {
    const QIcon icon = node->icon(0);
    if (icon.isNull()) return QString();
    const QImage image = icon.pixmap(16).toImage();
    return image == searchImage ? QStringLiteral("* ") : image == documentImage ? QStringLiteral("+ ") : QStringLiteral("? ");
  }
  // Searches every level for an exact text match and returns the first match, or null when there
  // is none.
  QTreeWidgetItem* node(const QString& text) const {
    const QList<QTreeWidgetItem*> found =
        panel.tvwView()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // A point on the node's text.
  QPoint on(QTreeWidgetItem* item) const {
    QTreeWidget* view = panel.tvwView();
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
    const QRect rect = view->visualItemRect(item);
    return {rect.left() + 30, rect.center().y()};
  }
  void click(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(panel.tvwView()->viewport(), button, {}, on(item));
  }

  QTemporaryDir dir;
  shelltest::TestShell shell;
  IOManager* io = nullptr;
  // Members are built in declaration order, so the shell exists before the panel takes
  // shell.context.app(), and the panel is destroyed before the shell.
  SavedSearches panel{shell.context.app()};
  QImage searchImage, documentImage;
};

}  // namespace

TEST_F(SavedSets, EverySetWithItsDescriptionAndRequestTypesInOrder) {
  QTreeWidget* view = panel.tvwView();
  // One top-level node per stored set; the set saved as {11, 7} lists its request types in code
  // order.
  ASSERT_EQ(view->topLevelItemCount(), 3);
  // The manager's order (sets by name, request types by code); a blank description adds no
  // node.
  EXPECT_EQ(tree(), (QStringList{"* 12345", "  + Credit Memos", "  + Invoices",
                                 "* Large bills", "  Bills over 500", "  + Bills", "  + Checks",
                                 "* Say \"when\"", "  + Vendors"}));
  // The description is also the set node's tooltip.
  EXPECT_EQ(node("Large bills")->toolTip(0), QStringLiteral("Bills over 500"));
  EXPECT_EQ(panel.Caption(), QStringLiteral("SavedSearches"));
  // The tree begins right under the caption bar.
  EXPECT_EQ(view->y(), panel.captionBar()->height());

  // Saving through the manager leaves the tree as it was; only Refresh reloads it, and "Another"
  // then sorts second by name.
  save(QStringLiteral("Another"), QString(), {35});
  EXPECT_EQ(view->topLevelItemCount(), 3);
  panel.Refresh();
  EXPECT_EQ(view->topLevelItemCount(), 4);
  EXPECT_EQ(view->topLevelItem(1)->text(0), QStringLiteral("Another"));
}

TEST_F(SavedSets, ALeftClickOnASetUsesItAndOtherNodesSelectNothing) {
  QSignalSpy use(&panel, &SavedSearches::UseThis);
  QSignalSpy execute(&panel, &SavedSearches::ExecuteThis);
  // A name of digits finds its own set.
  click(node("12345"));
  ASSERT_EQ(use.count(), 1);
  ASSERT_TRUE(panel.SearchObject());
  EXPECT_EQ(panel.SearchObject()->Name(), QStringLiteral("12345"));
  // The used set carries both request types it was saved with.
  EXPECT_EQ(panel.SearchObject()->IncludeItems().Count(), 2);

  // Clicking a description node or a request node clears the selected set and emits no UseThis.
  click(node("Bills over 500"));
  click(node("Checks"));
  EXPECT_EQ(use.count(), 1);
  EXPECT_FALSE(panel.SearchObject());

  // Released a pixel away: nothing.
  const QPoint p = on(node("Large bills"));
  QTest::mousePress(panel.tvwView()->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(panel.tvwView()->viewport(), Qt::LeftButton, {}, p + QPoint(0, 1));
  EXPECT_EQ(use.count(), 1);
  EXPECT_FALSE(panel.SearchObject());

  click(node("Large bills"));
  EXPECT_EQ(use.count(), 2);
  // The set outlives a reload in the host's hands, but the tree no longer selects it.
  const std::shared_ptr<SearchObject2> held = panel.SearchObject();
  panel.Refresh();
  EXPECT_FALSE(panel.SearchObject());
  EXPECT_EQ(held->Name(), QStringLiteral("Large bills"));
  // Left clicks only use a set; none executes it.
  EXPECT_EQ(execute.count(), 0);
}

TEST_F(SavedSets, TheMenuUsesOrExecutesTheSetUnderThePointer) {
  QSignalSpy use(&panel, &SavedSearches::UseThis);
  QSignalSpy execute(&panel, &SavedSearches::ExecuteThis);
  // A right-click on a request node opens no menu.
  click(node("Vendors"), Qt::RightButton);
  EXPECT_FALSE(panel.EditMenu()->isVisible());

  // On a set node the menu opens, and opening it alone uses nothing.
  click(node("Say \"when\""), Qt::RightButton);
  ASSERT_TRUE(panel.EditMenu()->isVisible());
  EXPECT_EQ(use.count(), 0);
  // Execute acts on the set the menu was opened over and makes it the panel's SearchObject.
  panel.MenuItem(SavedSearches::miEXECUTE)->trigger();
  ASSERT_EQ(execute.count(), 1);
  EXPECT_EQ(panel.SearchObject()->Name(), QStringLiteral("Say \"when\""));
  panel.MenuItem(SavedSearches::miUSE)->trigger();
  EXPECT_EQ(use.count(), 1);
  EXPECT_EQ(panel.MenuItem(SavedSearches::miDELETE)->text(), QStringLiteral("Delete this Search Rule"));
  // The item at index 3 is a separator.
  EXPECT_TRUE(panel.MenuItem(3)->isSeparator());
  panel.EditMenu()->hide();

  // The context-menu key works on the current node.
  panel.tvwView()->setCurrentItem(node("12345"));
  // The event is sent straight to the tree with a keyboard reason and a point near its top-left
  // corner, as the context-menu key sends it.
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            panel.tvwView()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(panel.tvwView(), &request);
  ASSERT_TRUE(panel.EditMenu()->isVisible());
  panel.MenuItem(SavedSearches::miUSE)->trigger();
  EXPECT_EQ(use.count(), 2);
  EXPECT_EQ(panel.SearchObject()->Name(), QStringLiteral("12345"));
}

TEST_F(SavedSets, DeleteAsksAndOnlyOkDeletesAndReloads) {
  click(node("Say \"when\""), Qt::RightButton);
  // Scripted answers are taken in order: 2 declines, leaving the tree and the stored count at
  // three; the next trigger gets 1.
  shell.dialogs->answers << 2;
  panel.MenuItem(SavedSearches::miDELETE)->trigger();
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  EXPECT_EQ(shell.dialogs->questions[0].Caption, QStringLiteral("Delete Search Rules"));
  EXPECT_EQ(shell.dialogs->questions[0].Message,
            QStringLiteral("Are you sure you want to delete \"Say \"when\"\". Click OK to confirm "
                           "the delete, or CANCEL to stop the delete."));
  // The question asks for 2 as its extra buttons.
  EXPECT_EQ(shell.dialogs->questions[0].AdditionalButtons, 2);
  EXPECT_EQ(panel.tvwView()->topLevelItemCount(), 3);
  EXPECT_EQ(io->SearchObjects()->Count(), 3);

  shell.dialogs->answers << 1;
  panel.MenuItem(SavedSearches::miDELETE)->trigger();
  // OK deletes and reloads: the set's node is gone and the other two stay in order.
  EXPECT_EQ(tree(), (QStringList{"* 12345", "  + Credit Memos", "  + Invoices", "* Large bills",
                                 "  Bills over 500", "  + Bills", "  + Checks"}));
  // After the reload no set is selected.
  EXPECT_FALSE(panel.SearchObject());
  const auto stored = io->SearchObjects();
  EXPECT_EQ(stored->Count(), 2);
  EXPECT_FALSE(stored->Item(QStringLiteral("Say \"when\"")));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
}

TEST_F(SavedSets, ASetAlreadyGoneIsNotDeletedAgainAndChangesNothing) {
  click(node("Large bills"));
  // The set is deleted behind the panel's back, so the delete confirmed below finds nothing to
  // remove.
  ASSERT_TRUE(io->DeleteSearchObject(panel.SearchObject()->ID()));
  shell.dialogs->answers << 1;
  panel.MenuItem(SavedSearches::miDELETE)->trigger();
  // The tree is then not reloaded, the panel still holds the set, and no notice appears.
  EXPECT_EQ(panel.tvwView()->topLevelItemCount(), 3);
  EXPECT_TRUE(panel.SearchObject());
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
}

TEST_F(SavedSets, AFailingDatabaseIsShownAsTheManagersNotice) {
  click(node("Large bills"));
  // With the database closed, the confirmed delete fails and the manager's error is shown.
  io->CloseDatabase();
  shell.dialogs->answers << 1;
  panel.MenuItem(SavedSearches::miDELETE)->trigger();
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  // The caption names the failing manager call; the text is the error number in brackets, the
  // source, a carriage return, then the description, read back through LastError.
  EXPECT_EQ(shell.dialogs->messages[0].Caption, QStringLiteral("IOManager::DeleteSearchObject"));
  const platform::jet::Error error = io->LastError();
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            QStringLiteral("(%1) %2\r%3").arg(error.Number).arg(error.Source, error.Description));
  EXPECT_EQ(panel.tvwView()->topLevelItemCount(), 3);

  // A reload against the closed database raises its own notice and leaves an empty tree with no
  // selection.
  panel.Refresh();
  ASSERT_EQ(shell.dialogs->messages.size(), 2);
  EXPECT_EQ(shell.dialogs->messages[1].Caption, QStringLiteral("IOManager::SearchObjects"));
  EXPECT_EQ(panel.tvwView()->topLevelItemCount(), 0);
  EXPECT_FALSE(panel.SearchObject());
  // With no nodes a right-click finds nothing to open a menu for.
  QTest::mouseClick(panel.tvwView()->viewport(), Qt::RightButton, {}, QPoint(30, 8));
  EXPECT_FALSE(panel.EditMenu()->isVisible());

  // A failed save elsewhere reaches the user through the tree.
  emit io->ErrorOccurred(3022, QStringLiteral("The changes were not made."), QStringLiteral("Jet"),
                         QStringLiteral("IOManager::SaveExaminors"));
  ASSERT_EQ(shell.dialogs->messages.size(), 3);
  EXPECT_EQ(shell.dialogs->messages[2].Caption, QStringLiteral("IOManager::SaveExaminors"));
  // Worked: number 3022 formats as "(3022) ", then the source, a carriage return and the
  // description.
  EXPECT_EQ(shell.dialogs->messages[2].Message, QStringLiteral("(3022) Jet\rThe changes were not made."));
}

TEST_F(SavedSets, WithoutAManagerTheTreeIsEmptyAndHearsNoErrors) {
  // Dropping the manager empties the tree and stops the panel hearing its ErrorOccurred, so the
  // emit below raises no notice.
  panel.setIOManager(nullptr);
  EXPECT_EQ(panel.tvwView()->topLevelItemCount(), 0);
  emit io->ErrorOccurred(1, QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("p"));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
  // Refresh with no manager keeps the tree empty.
  panel.Refresh();
  EXPECT_EQ(panel.tvwView()->topLevelItemCount(), 0);
}
