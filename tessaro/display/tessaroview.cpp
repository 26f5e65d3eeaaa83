#include "display/tessaroview.h"

#include "core/tessarodoc.h"

CTessaroView::CTessaroView(CTessaroDoc &document, SurveySettings &settings, QWidget *parent)
    : QWidget(parent), document(document), settings(settings)
{
}

CTessaroView::~CTessaroView() = default;

void CTessaroView::OnUpdate()
{
    update();
}

int CTessaroView::SelectedChannel() const
{
    return selectedChannel;
}
