#pragma once

#include "prefs/PrefsTableViewController.h"
#include "prefs/StatusTableModel.h"
#include "screens/StatusScreen.h"

#include <functional>
#include <memory>

class LightProtocolSourcesTableViewController;
class MIDISourcesTableViewController;
class PrefsViewSubController;
class sACNOutputOptionsTableViewController;
class StatusTextTableCell;

// "Status": whether the console is on the network, how the Art-Net node and the sACN sender
// are set up and which MIDI interface is in use, with a red warning over the table when
// output cannot reach the network. Its switches turn the senders on and off; its rows open
// the node chooser, the subnet and universe pickers, the sACN options and the MIDI sources.
class StatusViewController : public PrefsTableViewController, public StatusScreen {
    Q_OBJECT
public:
    static constexpr QSize kPopoverSize{320, 636};
    static constexpr int kHeaderHeight = 40;
    static constexpr int kBannerHeight = 50;

    explicit StatusViewController(QObject* parent = nullptr);
    ~StatusViewController() override;

    // Where the MIDI rows read the sources from (the MIDI manager unless a test says
    // otherwise).
    void setMIDIStateSource(std::function<StatusTableModel::MIDIState()> source)
    {
        midiStateSource_ = std::move(source);
    }

    const StatusTableModel& model() const { return model_; }
    QString ipAddress() const { return ipAddress_; }
    // The banner's text; empty while there is none.
    QString bannerText() const { return bannerText_; }
    LightProtocolSourcesTableViewController* nodeChooser() const { return lightNodeSourcesViewController_.get(); }

    // StatusScreen.
    void update() override;
    void setIsConnected(bool connected) override;
    void setIpAddress(const QString& address) override;
    void updateUI() override;
    void setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>& nodes) override;
    // Shown as the banner while none of the status warnings is.
    void setOutputNotice(const QString& notice) override;
    // Shown before the output notice: an unsaved show matters more.
    void setSaveNotice(const QString& notice) override;

    int numberOfSections() const override { return StatusTableModel::kSectionCount; }
    int numberOfRows(int section) const override { return model_.numberOfRows(section); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override;
    bool canSelectRow(int section, int row) const override;
    void didSelectRow(int section, int row) override;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool isVisibleScreen() const;
    void rebuildBanner();
    TableViewCell* switchRow(int section);
    TableViewCell* textRow(int section, int row);
    void fillNetworkRow(int row, StatusTextTableCell* cell);
    void fillArtNetRow(int row, StatusTextTableCell* cell);
    void fillMIDIRow(StatusTextTableCell* cell);
    void openPicker(int type, const QString& title);
    void enableMIDINetwork(bool on);
    void push(const std::shared_ptr<ViewController>& screen);

    StatusTableModel model_;
    QString ipAddress_;
    QString bannerText_;
    QString outputNotice_;
    QString saveNotice_;
    std::function<StatusTableModel::MIDIState()> midiStateSource_;
    std::shared_ptr<PrefsViewSubController> viewSubController_;
    std::shared_ptr<LightProtocolSourcesTableViewController> lightNodeSourcesViewController_;
    std::shared_ptr<sACNOutputOptionsTableViewController> sACNOutputOptionsViewController_;
    std::shared_ptr<MIDISourcesTableViewController> midiSourcesViewController_;
};
