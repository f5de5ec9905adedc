/*
 * The Persons page lists the graph's persons in a grid with check boxes and edits the checked ones
 * in a form whose fields are each bound to an attribute key. Checking rows loads one person whole,
 * or several in group mode showing their common values. CommitEdits writes the form back into the
 * graph objects, and it runs before each new load, before creating or deleting persons and when a
 * contact is recorded. The edited persons are kept as IDs in FEditedIDs and found again through
 * the model each time. FLoadedTexts and FLoadedName hold what the form showed after loading, so
 * only fields that changed are stored. FChecking marks check changes made by the page itself.
 */
#include "app/pages/TfrmPagePersons.h"

#include "app/SettingsFiles.h"
#include "app/WindowHelpers.h"
#include "app/dialogs/ModalResult.h"
#include "app/dialogs/FileDialogs.h"
#include "app/dialogs/TfrmSelectChecked.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/PersonListFilter.h"
#include "app/grids/TListGrid.h"
#include "app/pages/GroupEditing.h"
#include "app/pages/PageForm.h"
#include "app/pages/TContactFields.h"
#include "foundation/AtomicFileWriter.h"
#include "looks/TLookMapping.h"
#include "model/BmpCodec.h"
#include "model/PersonKeys.h"
#include "output/PictureFiles.h"
#include "protect/ProtectedGraphFile.h"
#include "settings/TIniFile.h"
#include "ui_TfrmPagePersons.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphEx.h"
#include "view/ViewEvents.h"

#include <QCollator>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>

#include <algorithm>

namespace {

// Full-name label text in group mode; StorePerson never makes a label containing "group mode" a
// person's caption.
const QString kGroupMode = QStringLiteral("group mode...");

// The birth-year list, 1900 to 2010 inclusive: 111 entries.
QStringList Years()
{
    QStringList years;
    for (int year = 1900; year <= 2010; ++year)
        years << QString::number(year);
    return years;
}

// The order a person expects of the education and work lists: capitals among small letters,
// accented letters beside plain ones, "Grade 9" before "Grade 10".
QCollator ListOrder()
{
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    order.setNumericMode(true);
    return order;
}

} // namespace

TfrmPagePersons::TfrmPagePersons(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmPagePersons>())
{
    SetUpPage(*this, *ui);
    using namespace PersonKeys;
    // The order of FFields is the order Enter walks through the form, and index i here is index i
    // of FLoadedTexts.
    FFields = {{ui->edFirstName, FirstName},           {ui->edLastName, LastName},
               {ui->cbSex, Sex},                       {ui->cbMonth, BirthdayMonth},
               {ui->cbDay, BirthdayDay},               {ui->cbYear, BirthdayYear},
               {ui->cbSchools, Education},             {ui->cbWork, Work},
               {ui->edEMail, EMail},                   {ui->edHomePhone_Area, HomePhoneArea},
               {ui->edHomePhone, HomePhone},           {ui->edWorkPhone_Area, WorkPhoneArea},
               {ui->edWorkPhone, WorkPhone},           {ui->edCellPhone_Area, CellPhoneArea},
               {ui->edCellPhone, CellPhone},           {ui->edLastContact, LastContact},
               {ui->cbKeepInTouch, KeepInTouch},       {ui->edEntertainments, Entertainments},
               {ui->edMovies, Movies},                 {ui->edSports, Sports},
               {ui->edFoods, Foods}};
    // When FContact reports a contact, the form is marked modified and committed at once, so the
    // contact reaches the checked persons without waiting for another load.
    FContact = new TContactFields(*ui->cbDay, *ui->edLastContact, *ui->btnContactedToday, *ui->lbLastContactHint,
                                  *ui->cbKeepInTouch);
    FContact->OnContacted = [this] {
        FFormModified = true;
        CommitEdits();
    };

    // Column 0 holds the check boxes (16 pixels wide) and column 1 the names; row 0 is the header.
    TListGrid& grid = Grid();
    grid.SetCell(1, 0, QStringLiteral("Name"));
    grid.setColumnWidth(0, 16);
    grid.installEventFilter(this);
    // A click on a name toggles that row's check box; the clicked row is offset by the fixed rows
    // first. FChecking keeps CellChanged from loading, so the persons are loaded once, after the
    // toggle.
    connect(&grid, &TListGrid::CellClicked, this, [this](int row, int column) {
        if (column != 1)
            return;
        FChecking = true;
        ToggleCheck(Grid(), row + Grid().FixedRows(), 0);
        FChecking = false;
        LoadCheckedPersons();
    });
    // A check box the user clicks.
    connect(&grid, &TListGrid::CellChanged, this, [this](int, int column) {
        // Changes made while FChecking is set are followed by the page's own load, so loading here
        // would only repeat it.
        if (!FChecking && column == 0)
            LoadCheckedPersons();
    });
    // Edits are committed to the persons loaded so far before the checks change, then the newly
    // checked persons are loaded.
    const auto checkAll = [this](bool checked) {
        CommitEdits();
        FChecking = true;
        SetAllChecks(Grid(), checked, 0);
        FChecking = false;
        LoadCheckedPersons();
    };
    connect(ui->tbAll, &QToolButton::clicked, this, [checkAll] { checkAll(true); });
    connect(ui->tbNone, &QToolButton::clicked, this, [checkAll] { checkAll(false); });

    // Only what the user types counts as a change, never what loading puts into the form.
    for (const TField& field : std::as_const(FFields)) {
        // A combo's typed text arrives through its line edit; picking an item from the list counts
        // as a change too.
        QLineEdit* edit = qobject_cast<QLineEdit*>(field.Control);
        if (auto* combo = qobject_cast<QComboBox*>(field.Control)) {
            edit = combo->lineEdit();
            connect(combo, &QComboBox::activated, this, [this] { FFormModified = true; });
        }
        // Typing in either name field rebuilds the full-name label at once and sets NamesChanged,
        // so the next commit relists the grid's name column.
        const bool isName = field.Control == ui->edFirstName || field.Control == ui->edLastName;
        connect(edit, &QLineEdit::textEdited, this, [this, isName] {
            FFormModified = true;
            if (isName) {
                NamesChanged = true;
                UpdateFullName();
            }
        });
        // The filter turns Enter in any field into a move to the next field (see EnterPressed).
        field.Control->installEventFilter(this);
    }

    // These labels act as buttons: the event filter handles their left-button release, and the
    // filter label its mouse press.
    for (QLabel* link : {ui->lbFilter, ui->lbShowAll, ui->lbAddPhoto, ui->lbClearPhoto, ui->lbSendEMail}) {
        link->installEventFilter(this);
        MakeClickableByKeyboard(*link);
    }
    // The filter handles a double click on the picture (full-size view); a right click opens the
    // picture menu.
    ui->imgPerson->installEventFilter(this);
    connect(ui->imgPerson, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Load Image"), this, &TfrmPagePersons::lbAddPhotoClick);
        menu.addAction(QStringLiteral("Save Image"), this, &TfrmPagePersons::SaveImageClick);
        menu.addAction(QStringLiteral("View FullSize Image"), this, &TfrmPagePersons::ViewFullSizeClick);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Clear"), this, &TfrmPagePersons::lbClearPhotoClick);
        menu.exec(ui->imgPerson->mapToGlobal(at));
    });
    // Each browse button passes its field, the dialog's caption and prompt, and the settings
    // section its choices come from.
    connect(ui->btnBrowseEntertainment, &QPushButton::clicked, this, [this] {
        BrowseFavourites(ui->edEntertainments, QStringLiteral(" Favorite Entertainment"),
                         QStringLiteral("Select favorite entertainment:"), QStringLiteral("FavoriteEntertainment"));
    });
    connect(ui->btnBrowseMovies, &QPushButton::clicked, this, [this] {
        BrowseFavourites(ui->edMovies, QStringLiteral(" Favorite Movies"), QStringLiteral("Select favorite movies:"),
                         QStringLiteral("FavoriteMovies"));
    });
    connect(ui->btnBrowseSports, &QPushButton::clicked, this, [this] {
        BrowseFavourites(ui->edSports, QStringLiteral(" Favorite Sports"), QStringLiteral("Select favorite sports:"),
                         QStringLiteral("FavoriteSports"));
    });
    connect(ui->btnBrowseFoods, &QPushButton::clicked, this, [this] {
        BrowseFavourites(ui->edFoods, QStringLiteral(" Favorite Food"), QStringLiteral("Select favorite food:"),
                         QStringLiteral("FavoriteFood"));
    });
    connect(ui->btnOtherAttributes, &QPushButton::clicked, this, [this] { Raise(OnOtherAttributes, this); });
    connect(ui->btnNewPerson, &QPushButton::clicked, this, &TfrmPagePersons::btnNewPersonClick);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmPagePersons::btnDeleteClick);
    // Fills the combo lists and empties every field; FContact must exist by now, since ClearForm
    // calls its FillLists.
    ClearForm();
}

TfrmPagePersons::~TfrmPagePersons() = default;

TListGrid& TfrmPagePersons::Grid() const
{
    return *ui->asgPersons;
}

// Null while no graph is bound; EnsureStandardKeys and CommitEdits use it unchecked, only after a
// graph or an edited person is known to exist.
TEgoNetModel* TfrmPagePersons::Model() const
{
    return FHost ? &FHost->Graph().Model() : nullptr;
}

// The persons are looked up by ID in the current model on every call instead of being held as
// pointers; empty without a model.
QList<TOrganizedNode*> TfrmPagePersons::EditedPersons() const
{
    const TEgoNetModel* model = Model();
    return model ? model->FindNodesByIDs(FEditedIDs) : QList<TOrganizedNode*>();
}

void TfrmPagePersons::Repaint()
{
    if (FHost)
        FHost->Graph().update();
}

// Fields

QString TfrmPagePersons::FieldText(const TField& field) const
{
    // Combos give their current text and the last-contact field gives FContact's stored form, not
    // the displayed text; every other control in FFields is a line edit.
    if (const auto* combo = qobject_cast<const QComboBox*>(field.Control))
        return combo->currentText();
    if (field.Control == ui->edLastContact)
        return FContact->StoredLastContact();
    return static_cast<const QLineEdit*>(field.Control)->text();
}

// Empty text selects nothing. Matching uses Qt::MatchFixedString, which ignores case: stored
// "MALE" selects "male" and shows the list's spelling.
void TfrmPagePersons::SetFieldText(const TField& field, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(field.Control)) {
        // A value missing from the list still shows, so that storing the form keeps it.
        const int index = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString);
        combo->setCurrentIndex(index);
        combo->setEditText(index >= 0 ? combo->itemText(index) : text);
        if (QLineEdit* edit = combo->lineEdit())
            edit->setCursorPosition(0);
        return;
    }
    // A value longer than its field shows its beginning, not its end.
    auto* edit = static_cast<QLineEdit*>(field.Control);
    edit->setText(text);
    edit->setCursorPosition(0);
}

// Clearing FLoadedTexts makes StorePerson treat every field as changed until RememberLoaded runs
// again.
void TfrmPagePersons::ClearForm()
{
    FLoadedTexts.clear();
    FLoadedName.clear();
    SetPicture(QImage());
    ui->lbFullName->clear();
    const auto refill = [](QComboBox* combo, const QStringList& items) {
        combo->clear();
        combo->addItems(items);
    };
    refill(ui->cbSex, {QStringLiteral("male"), QStringLiteral("female")});
    refill(ui->cbMonth, MonthNames());
    refill(ui->cbYear, Years());
    FContact->FillLists();
    ui->cbSchools->clear();
    ui->cbWork->clear();
    // The school and work lists are read again from the settings file on each clear, so entries
    // added with Enter (saved by SaveListToIni) reappear.
    FillListFromIni(ui->cbSchools, QStringLiteral("Schools"));
    FillListFromIni(ui->cbWork, QStringLiteral("Work"));
    for (const TField& field : std::as_const(FFields))
        SetFieldText(field, QString());
}

// Nothing is added when the settings file does not exist; the section's entries are sorted with
// ListOrder before they reach the combo.
void TfrmPagePersons::FillListFromIni(QComboBox* combo, const QString& section)
{
    const QString ini = ProgramIniPath();
    if (section.isEmpty() || !QFileInfo::exists(ini))
        return;
    QStringList entries = TIniFile(ini).ReadSection(section);
    std::sort(entries.begin(), entries.end(), ListOrder());
    combo->addItems(entries);
}

// The section is erased and written again from the combo's items (each as an entry with an empty
// value), so it matches the list exactly; the settings file is never created here.
void TfrmPagePersons::SaveListToIni(QComboBox* combo, const QString& section)
{
    const QString path = ProgramIniPath();
    if (section.isEmpty() || !QFileInfo::exists(path))
        return;
    TIniFile ini(path);
    ini.EraseSection(section);
    ini.EnsureSection(section);
    for (int i = 0; i < combo->count(); ++i)
        ini.WriteString(section, combo->itemText(i), QString());
    ini.UpdateFile();
}

// FPicture keeps the full image; only the shown copy is scaled to fit the label's content area
// with its aspect kept, e.g. 800 x 600 into 120 x 120 gives 120 x 90.
void TfrmPagePersons::SetPicture(const QImage& picture)
{
    FPicture = picture;
    const QSize room = ui->imgPerson->contentsRect().size();
    ui->imgPerson->setPixmap(picture.isNull() ? QPixmap()
                                              : QPixmap::fromImage(picture.scaled(room, Qt::KeepAspectRatio,
                                                                                  Qt::SmoothTransformation)));
}

// The label text built here is what StorePerson stores as the caption; style false is the normal
// style, true being group mode's.
void TfrmPagePersons::UpdateFullName()
{
    SetFullNameStyle(*ui->lbFullName, false);
    ui->lbFullName->setText(FullName(ui->edFirstName->text(), ui->edLastName->text()));
}

// Binding

void TfrmPagePersons::AttachGraph(TEgoNetGraphEx* host)
{
    FFormModified = false;
    NamesChanged = false;
    if (host)
        FHost = host;
    if (FHost) {
        FChecking = true;
        FillWithPersons(Grid(), *FHost, true);
        Grid().SortByColumn(1);
        FChecking = false;
        EnsureStandardKeys();
        SplitCaptions();
    }
    FEditedIDs.clear();
    ClearForm();
    ui->btnContactedToday->setEnabled(false);
}

void TfrmPagePersons::EnsureStandardKeys()
{
    TListGrid& grid = Grid();
    // The person of the first grid row is passed, or null when the grid has only its header row.
    GiveStandardKeys(*Model(), grid.RowCount() > 1 ? static_cast<TOrganizedNode*>(grid.Object(1, 1)) : nullptr);
}

void TfrmPagePersons::SplitCaptions()
{
    // One look-up for all rows: one a row would take the square of the persons.
    for (TEgoNetObject* object : Grid().RowObjects(1)) {
        auto* person = static_cast<TOrganizedNode*>(object);
        // Only persons with a caption but neither a first nor a last name get names split from the
        // caption; rows without an object are skipped.
        if (!person || person->Caption().isEmpty() || !ShownValue(person, PersonKeys::FirstName).isEmpty()
            || !ShownValue(person, "name_last").isEmpty())
            continue;
        QString first;
        QString last;
        SplitName(person->Caption(), first, last);
        person->Attributes.SetValue(PersonKeys::FirstName, first);
        person->Attributes.SetValue(QStringLiteral("name_last"), last);
    }
}

// Loading and storing

void TfrmPagePersons::LoadCheckedPersons()
{
    // The commit must come before FEditedIDs changes, or the edits would be written into the newly
    // checked persons.
    CommitEdits();
    QList<TEgoNetObject*> checked;
    GetCheckedObjects(Grid(), 0, checked);
    FEditedIDs.clear();
    for (const TEgoNetObject* person : std::as_const(checked))
        FEditedIDs << person->ID;
    const QList<TOrganizedNode*> persons = EditedPersons();
    // No person checked clears the form, one is loaded whole, more than one in group mode.
    if (persons.isEmpty()) {
        ClearForm();
    } else if (persons.size() == 1) {
        LoadPerson(persons.first());
        Repaint();
        Raise(OnPersonFocused, this, persons.first());
    } else {
        LoadGroup(persons);
    }
    // Contacted Today is for the persons checked.
    ui->btnContactedToday->setEnabled(!persons.isEmpty());
    // The handler may have changed the graph; the selection follows what is still there.
    const QList<TOrganizedNode*> edited = EditedPersons();
    // The graph's selection is set to the edited persons; with none checked it is left as it was.
    if (TEgoNetModel* model = Model(); model && !edited.isEmpty()) {
        model->SelectAll(false);
        for (TOrganizedNode* person : edited)
            person->SetSelected(true);
        model->UpdateLinkSelection();
    }
    Repaint();
}

void TfrmPagePersons::LoadPerson(TOrganizedNode* person)
{
    // Clearing first keeps values of the previous person from staying in fields this person lacks.
    ClearForm();
    for (const TField& field : std::as_const(FFields))
        SetFieldText(field, ShownValue(person, field.Key));
    // A person with neither name stored shows the caption split into first and last; setText
    // raises no textEdited, so this alone marks nothing modified.
    if (ui->edFirstName->text().isEmpty() && ui->edLastName->text().isEmpty() && !person->Caption().isEmpty()) {
        QString first;
        QString last;
        SplitName(person->Caption(), first, last);
        ui->edFirstName->setText(first);
        ui->edLastName->setText(last);
    }
    UpdateFullName();
    // The form keeps the person's picture ID, so a commit without a new photo stores the same ID
    // back.
    FFormImageID = person->ImageID;
    SetPicture(person->ImageID != kNoImageID ? person->Image : QImage());
    // Taken last, after the caption split, so the loaded texts are exactly what the form shows.
    RememberLoaded();
}

void TfrmPagePersons::RememberLoaded()
{
    // FLoadedTexts follows FFields' order, one text for each field.
    FLoadedTexts.clear();
    for (const TField& field : std::as_const(FFields))
        FLoadedTexts << FieldText(field);
    FLoadedName = ui->lbFullName->text();
}

void TfrmPagePersons::LoadGroup(const QList<TOrganizedNode*>& persons)
{
    ClearForm();
    const QList<TEgoNetObject*> objects(persons.cbegin(), persons.cend());
    for (const TField& field : std::as_const(FFields))
        SetFieldText(field, CommonValue(objects, field.Key));
    SetFullNameStyle(*ui->lbFullName, true);
    ui->lbFullName->setText(kGroupMode);
    // The picture and its ID are taken only when all share one ImageID; otherwise FPicture stays
    // null from ClearForm, and StorePerson in group mode then changes no picture.
    const QString id = persons.first()->ImageID;
    const bool samePicture = std::all_of(persons.cbegin(), persons.cend(),
                                         [&id](const TOrganizedNode* p) { return p->ImageID == id; });
    if (samePicture) {
        FFormImageID = id;
        SetPicture(id != kNoImageID ? persons.first()->Image : QImage());
    }
    RememberLoaded();
}

void TfrmPagePersons::CommitEdits()
{
    const QList<TOrganizedNode*> persons = EditedPersons();
    // Nothing is stored until the user has changed something, or when no edited person is still in
    // the model.
    if (!FFormModified || persons.isEmpty())
        return;
    const auto busy = BusyCursor();
    for (TOrganizedNode* person : persons)
        StorePerson(person, persons.size() > 1, FFormImageID);
    // Once for all the persons stored: once for each would take the square of the persons.
    Model()->NormalizeNodeAttrs();
    Repaint();
    if (NamesChanged)
        RefreshNameColumn();
    FFormModified = false;
    // The change is reported to the graph under the name "Edit Persons" once for the whole commit.
    FHost->Graph().Edited(QStringLiteral("Edit Persons"));
}

void TfrmPagePersons::StorePerson(TOrganizedNode* person, bool groupMode, const QString& imageID)
{
    const QString label = ui->lbFullName->text();
    // Renamed means the label differs from the one loaded. In group mode the label leaves "group
    // mode..." only once a name is typed, and an empty label is not stored as a caption.
    const bool renamed = label != FLoadedName;
    if (renamed && (!groupMode || (!label.isEmpty() && !label.contains(QLatin1String("group mode")))))
        person->SetCaption(label);
    // Whenever the form has a picture it is written with its ID and masks rebuilt, even if
    // unchanged.
    if (!FPicture.isNull()) {
        person->Image = FPicture;
        person->ImageID = imageID;
        person->BuildImageMasks();
    } else if (!groupMode && person->ImageID != kNoImageID) {
        // A form without a picture takes away a picture of the person's own (Clear Photo), never
        // the default picture a person without one is drawn with.
        person->ClearImage();
    }
    QString old;
    for (qsizetype i = 0; i < FFields.size(); ++i) {
        const TField& field = FFields[i];
        const QString value = FieldText(field);
        // A new name is stored whole: first and last name go together.
        const bool unchanged = i < FLoadedTexts.size() && value == FLoadedTexts[i] &&
                               !(renamed && (field.Control == ui->edFirstName || field.Control == ui->edLastName));
        // In group mode an empty field leaves each person's own value; a single person's emptied
        // field empties an existing attribute.
        if ((groupMode && value.isEmpty()) || unchanged)
            continue;
        // The current value read into old is not used; the call only tells whether the attribute
        // exists.
        if (person->Attributes.GetValue(field.Key, old))
            person->Attributes.SetValue(field.Key, value);
        else if (!value.isEmpty())
            // An empty field makes no attribute: favourite movies become one when somebody has some.
            person->Attributes.AddAttribute(field.Key, value);
    }
}

// RowObjects(1) is indexed from the first row below the fixed rows, hence row minus FixedRows;
// rows without an object keep their cell.
void TfrmPagePersons::RefreshNameColumn()
{
    TListGrid& grid = Grid();
    FChecking = true;
    const QList<TEgoNetObject*> persons = grid.RowObjects(1);
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        if (const TEgoNetObject* person = persons[row - grid.FixedRows()])
            grid.SetCell(1, row, person->Caption());
    FChecking = false;
}

void TfrmPagePersons::ShowGraphSelection()
{
    TEgoNetModel* model = Model();
    // Nothing happens without a model or without a selected node.
    if (!model || model->SelectedNodeCount() == 0)
        return;
    // A group selected alone selects no person: the checks stay as they are.
    QList<TEgoNetObject*> selected = PersonsOf(*model);
    selected.removeIf([](const TEgoNetObject* person) { return !person->Selected(); });
    if (selected.isEmpty())
        return;
    FChecking = true;
    // The selected persons are checked and then loaded, which commits the form first.
    CheckObjects(Grid(), 0, selected);
    FChecking = false;
    LoadCheckedPersons();
}

// Creating and deleting

void TfrmPagePersons::btnNewPersonClick()
{
    CommitEdits();
    TEgoNetModel* model = Model();
    if (!model)
        return;
    // The new person is placed at the middle of the graph widget under the model's next node name;
    // its image is cleared after the defaults, so it starts without a picture of its own.
    TOrganizedNode* person = model->NewNode(QPoint(FHost->width() / 2, FHost->height() / 2), model->NextNodeName());
    person->ApplyDefaults(FHost->Graph().Settings());
    person->ClearImage();
    model->NormalizeNodeAttrs();
    FHost->Graph().Edited(QStringLiteral("New Person"));
    Repaint();
    ClearForm();
    // Relists the grid so it has a row for the new person, then checks that row alone and loads
    // it.
    AttachGraph(nullptr);
    const int row = FindRowByID(Grid(), person->ID, 1);
    FChecking = true;
    SetAllChecks(Grid(), false, 0);
    SetCheck(Grid(), true, row, 0);
    FChecking = false;
    LoadCheckedPersons();
    ui->edFirstName->setFocus();
    ui->edFirstName->selectAll();
    // Set after loading, since AttachGraph clears it, so the first commit of the typed name
    // relists the name column.
    NamesChanged = true;
}

void TfrmPagePersons::btnDeleteClick()
{
    CommitEdits();
    QList<TEgoNetObject*> checked;
    GetCheckedObjects(Grid(), 0, checked);
    if (checked.isEmpty())
        return;
    // IDs are kept because only they survive the question's event loop.
    QStringList ids;
    for (const TEgoNetObject* person : std::as_const(checked))
        ids << person->ID;
    const QString question = checked.size() == 1
                                 ? QStringLiteral("Delete \"%1\"?").arg(checked.first()->Caption())
                                 : QStringLiteral("Delete %1 selected persons?").arg(checked.size());
    // Any result other than 1 cancels the deletion.
    if (AskWithCaptions(question, TMessageKind::Confirmation, {QStringLiteral("Yes"), QStringLiteral("No")}) != 1)
        return;
    // The question's event loop may have let some of them go already: they are found again by ID.
    for (qsizetype i = ids.size() - 1; i >= 0; --i)
        Model()->DeleteNode(Model()->FindNodeByID(ids[i]));
    FHost->Graph().Edited(QStringLiteral("Delete Persons"));
    Repaint();
    ClearForm();
    // Relisting drops the deleted rows; the form and the edited IDs are emptied, so nothing points
    // at a deleted person.
    AttachGraph(nullptr);
    FEditedIDs.clear();
    NamesChanged = true;
}

// Filter and Show All

void TfrmPagePersons::lbFilterMouseDown(QPoint globalPos)
{
    // The filter works on the grid and the bound graph, given the screen position of the mouse
    // press.
    if (FHost)
        FilterPersonList(Grid(), *FHost, globalPos);
}

void TfrmPagePersons::lbShowAllClick()
{
    if (FHost)
        ShowAllPersons(Grid(), *FHost);
}

// Pictures

void TfrmPagePersons::lbAddPhotoClick()
{
    // A photo is only loaded with a graph that has persons and at least one person checked.
    if (!Model() || Model()->NodeCount() == 0 || CountChecked(Grid(), 0) == 0)
        return;
    const QString fileName = AskPictureToOpen(this);
    if (fileName.isEmpty())
        return;
    const QString name = QFileInfo(fileName).fileName();
    // Whatever goes wrong, the photo the form has stays.
    const QStringList readable = ReadablePictureSuffixes();
    // The suffix is checked before reading; a file that reads as null is then tested for being too
    // large, else reported as unreadable.
    if (!readable.contains(QFileInfo(fileName).suffix().toLower())) {
        UserDialogs().Show(QStringLiteral("\"%1\" is not a picture that can be read, so the photo stays as it was. "
                                          "Pictures are read from files ending in %2.")
                               .arg(name, SuffixesText(readable)),
                           TMessageKind::Warning);
        return;
    }
    const QImage picture = ReadPictureFile(fileName);
    if (QSize size; picture.isNull() && IsPictureFileTooLarge(fileName, size)) {
        UserDialogs().Show(QStringLiteral("The picture \"%1\" is too large (%2 x %3 pixels), so the photo stays as it "
                                          "was. Make it smaller with a picture editor first.")
                               .arg(name)
                               .arg(size.width())
                               .arg(size.height()),
                           TMessageKind::Warning);
        return;
    }
    if (picture.isNull()) {
        UserDialogs().Show(QStringLiteral("The picture \"%1\" could not be read.").arg(name), TMessageKind::Warning);
        return;
    }
    SetPicture(picture);
    // A new photo gets a new ID and marks the form modified, so the next commit gives it to every
    // edited person.
    FFormImageID = NewObjectID();
    FFormModified = true;
}

void TfrmPagePersons::SaveImageClick()
{
    // Nothing is saved without a photo, or when the bound graph's protection does not accept plain
    // output; a cancelled dialog gives an empty name and writes nothing.
    if (FPicture.isNull() || (FHost && !AcceptPlainOutput(FHost->Graph().Protection.get())))
        return;
    const QString fileName = AskBitmapToSave(this);
    QString error;
    if (!fileName.isEmpty() && !WriteFileAtomically(fileName, EncodeBmp(FPicture), error))
        UserDialogs().Show(error, TMessageKind::Warning);
}

void TfrmPagePersons::ViewFullSizeClick()
{
    if (FPicture.isNull())
        return;
    // The viewer reads a file: a protected network's photo stays inside the program instead.
    if (FHost && FHost->Graph().Protection) {
        ShowPictureWindow(*this, FPicture, ui->edFirstName->text() + QLatin1Char(' ') + ui->edLastName->text());
        return;
    }
    // An unprotected photo is written as a temporary BMP and opened in the system's viewer; a
    // failed write opens nothing and shows no message.
    const QString fileName = TemporaryFilePath(QStringLiteral("default.bmp"));
    QString error;
    if (WriteFileAtomically(fileName, EncodeBmp(FPicture), error))
        OpenWithDefaultViewer(fileName);
}

void TfrmPagePersons::lbClearPhotoClick()
{
    if (FPicture.isNull())
        return;
    SetPicture(QImage());
    // The next commit then clears a single person's own picture; in group mode no picture changes.
    FFormImageID = kNoImageID;
    FFormModified = true;
}

// E-mail and favourites

void TfrmPagePersons::lbSendEMailClick()
{
    // The trimmed address is written back into the field. The check only asks for an "@" and a "."
    // anywhere: "a.b@c" passes, "a@b" does not.
    const QString address = ui->edEMail->text().trimmed();
    ui->edEMail->setText(address);
    if (address.isEmpty())
        return;
    if (address.contains(QLatin1Char('@')) && address.contains(QLatin1Char('.'))) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address
                                       + QStringLiteral("?subject=Message from Circlewright&body=")));
        return;
    }
    UserDialogs().Show(QStringLiteral("Please enter valid e-mail address."), TMessageKind::Information);
    ui->edEMail->selectAll();
    ui->edEMail->setFocus();
}

void TfrmPagePersons::BrowseFavourites(QLineEdit* field, const QString& caption, const QString& prompt,
                                       const QString& section)
{
    QString text;
    // A cancelled pick leaves the field; a choice marks the form modified only when it differs
    // from the text there.
    if (PickFromList(caption, prompt, text, section, ProgramIniPath()) != kModalOK)
        return;
    if (text != field->text())
        FFormModified = true;
    field->setText(text);
}

// Keys and clicks

void TfrmPagePersons::EnterPressed(QWidget* field)
{
    for (QComboBox* combo : {ui->cbSchools, ui->cbWork}) {
        if (field != combo)
            continue;
        const QString typed = combo->currentText();
        // A typed entry not yet in the list (compared without case) goes before the first item it
        // sorts before. Example: "Grade 9", "Grade 11" and typed "Grade 10": at 0 it does not sort
        // before "Grade 9", at 1 it sorts before "Grade 11", so it goes in at 1.
        if (!typed.isEmpty() && combo->findText(typed, Qt::MatchFixedString) < 0) {
            const QCollator order = ListOrder();
            int at = 0;
            while (at < combo->count() && !order(typed, combo->itemText(at)))
                ++at;
            combo->insertItem(at, typed);
        }
        combo->lineEdit()->selectAll();
        // The list is saved on every Enter in these two fields, even when nothing was added.
        SaveListToIni(combo, combo == ui->cbSchools ? QStringLiteral("Schools") : QStringLiteral("Work"));
    }
    // Enter is this form's Tab: the field reached takes the wheel as one reached with Tab does.
    for (qsizetype i = 0; i + 1 < FFields.size(); ++i)
        if (FFields[i].Control == field)
            FFields[i + 1].Control->setFocus(Qt::TabFocusReason);
}

bool TfrmPagePersons::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Enter in a form field is consumed so it moves focus instead of reaching the control; other
    // keys pass on.
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* field = qobject_cast<QWidget*>(watched);
                std::any_of(FFields.cbegin(), FFields.cend(), [field](const TField& f) { return f.Control == field; })) {
                EnterPressed(field);
                return true;
            }
        }
    } else if (type == QEvent::KeyRelease && watched == &Grid()
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete released on the grid deletes the checked persons after the confirmation question.
        btnDeleteClick();
        return true;
    } else if (type == QEvent::MouseButtonPress && watched == ui->lbFilter) {
        lbFilterMouseDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    } else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->lbShowAll)
            lbShowAllClick();
        else if (watched == ui->lbAddPhoto)
            lbAddPhotoClick();
        else if (watched == ui->lbClearPhoto)
            lbClearPhotoClick();
        else if (watched == ui->lbSendEMail)
            lbSendEMailClick();
        else
            return false;
        return true;
    } else if (type == QEvent::MouseButtonDblClick && watched == ui->imgPerson) {
        ViewFullSizeClick();
        return true;
    }
    // Every event not handled above goes on to the watched object.
    return false;
}
