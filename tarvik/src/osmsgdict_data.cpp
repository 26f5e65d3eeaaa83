// SPDX-License-Identifier: MIT
// The OS-message dictionary: the terminal firmware's interface rows and their
// primitive names, in the firmware's own order. Row and primitive numbers are
// positions in these tables, so entries must never be reordered.
#include "osmsgdict.h"

namespace tarvik::osmsg {
namespace {

// Primitive numbers of row 0: an entry's position is its number, so DTMF_TWAITTONE_VTID is 0 and
// MMI_T308_VTID, the last, is 85. The list mixes many prefixes, and one timer name can recur under
// several of them: RR_TBLINK_VTID is 3, SMS_TBLINK_VTID 19 and PWR_TBLINK_VTID 31, so the prefix
// is needed to tell them apart. The length is written again by hand as 86 in kInterfaceRows; a
// larger count there would make findPrimitive read past the array, and a smaller one would hide
// the last names.
constexpr const char *kRow0[] = {
    "DTMF_TWAITTONE_VTID",
    "L1_HODELAY_VTID",
    "L1_HOINVALID0_VTID",
    "RR_TBLINK_VTID",
    "SMS_TPOLL_VTID",
    "DL_T3122_VTID",
    "SS_TIDLE_VTID",
    "MM_T3120_VTID",
    "DL_TACQ_VTID",
    "L1_T3124_VTID",
    "SMS_TKEEPALIVE_VTID",
    "SIM_TBACKOFF_VTID",
    "DTMF_T310_VTID",
    "DTMF_T305_VTID",
    "GPS_TWAITACK_VTID",
    "RR_TPOLL_VTID",
    "MMI_T3100_VTID",
    "SS_T305_VTID",
    "CC_T3220_VTID",
    "SMS_TBLINK_VTID",
    "PWR_TLOCK_VTID",
    "RR_TFLASH_VTID",
    "CC_T3120_VTID",
    "RR_TMEAS_VTID",
    "GPS_TLOCK_VTID",
    "CC_TREPEAT_VTID",
    "DTMF_T3126_VTID",
    "PWR_TPAGE_VTID",
    "DL_TPOLL_VTID",
    "L1_TKEEPALIVE_VTID",
    "RR_TRESTART_VTID",
    "PWR_TBLINK_VTID",
    "DTMF_TWAITACK_VTID",
    "KEY_TSYNC_VTID",
    "AUD_TRESTART_VTID",
    "SIM_TSAVE_VTID",
    "BAT_TBACKOFF_VTID",
    "L1_TRESEL_VTID",
    "SIM_TKEEPALIVE_VTID",
    "SIM_TWAKE_VTID",
    "AUD_T3120_VTID",
    "MMI_T3230_VTID",
    "SIM_TRESTART_VTID",
    "SMS_TDEBOUNCE_VTID",
    "SS_TSAVE_VTID",
    "DTMF_T308_VTID",
    "GPS_TBEAM_VTID",
    "CC_TFLASH_VTID",
    "L1_T3220_VTID",
    "MMI_T310_VTID",
    "RR_T3130_VTID",
    "KEY_TFLASH_VTID",
    "BAT_TMEAS_VTID",
    "CC_T3124_VTID",
    "AUD_T3110_VTID",
    "L1_TCHARGE_VTID",
    "MM_T3110_VTID",
    "DL_T3120_VTID",
    "KEY_TCHARGE_VTID",
    "DTMF_TPOLL_VTID",
    "KEY_TIDLE_VTID",
    "SS_TUNLOCK_VTID",
    "SIM_T3220_VTID",
    "DTMF_T3220_VTID",
    "AUD_TACQ_VTID",
    "SS_TWAITACK_VTID",
    "SS_T3210_VTID",
    "MMI_TRESEL_VTID",
    "MMI_TPOLL_VTID",
    "SS_TPAGE_VTID",
    "AUD_T313_VTID",
    "DL_TREPORT_VTID",
    "GPS_TWAKE_VTID",
    "MM_TSCAN_VTID",
    "CC_TPAGE_VTID",
    "RR_TSLEEP_VTID",
    "RR_TBACKOFF_VTID",
    "SS_T3220_VTID",
    "RR_TLOCK_VTID",
    "SS_T3124_VTID",
    "GPS_T3210_VTID",
    "RR_TFADE_VTID",
    "SS_TFLASH_VTID",
    "GPS_TUNLOCK_VTID",
    "RR_TREPEAT_VTID",
    "MMI_T308_VTID",
};
// Rows 1 and 2 have no list, so the array numbering jumps from 0 to 3. Row 4 holds the reversed
// interface name with the reversed prefix: searching this row for a PHRR_ name gives -1.
constexpr const char *kRow3[] = {
    "RRPH_LINK_IND_PID",
    "RRPH_QUERY_CNF_PID",
    "RRPH_CIPHER_REQ_PID",
    "RRPH_TONE_CNF_PID",
    "RRPH_PAGE_CNF_PID",
};
// Entry 10 is one string holding two names separated by a comma and a space. It takes a single
// number, and findPrimitive matches only the whole string, so PHRR_DATA_IND_PID alone gives -1.
// Splitting it would move PHRR_BEAM_CHANGE_IND_PID from 11 to 12 and shift what follows.
constexpr const char *kRow4[] = {
    "PHRR_FADE_COUNTER_EXPIRED_IND_PID",
    "PHRR_RING_ALERT_IND_PID",
    "PHRR_ACQ_MODE_COMPLETE_CNF_PID",
    "PHRR_BCCH_DATA_IND_PID",
    "PHRR_SYNC_LOST_IND_PID",
    "PHRR_MEAS_REPORT_IND_PID",
    "PHRR_CAMP_CNF_PID",
    "PHRR_SCAN_CNF_PID",
    "PHRR_TUNE_CNF_PID",
    "PHRR_PAGE_IND_PID",
    "PHRR_DATA_IND_PID, PHRR_UNITDATA_IND_PID",
    "PHRR_BEAM_CHANGE_IND_PID",
    "PHRR_CHANNEL_ASSIGN_CNF_PID",
    "PHRR_RELEASE_CNF_PID",
    "PHRR_POWER_LEVEL_IND_PID",
    "PHRR_HANDOVER_CNF_PID",
    "PHRR_ERROR_IND_PID",
};
// Row 5 has no list but keeps its place in the table, which is why this one belongs to row 6.
// SEDA_MUTE_IND_PID is 4 and SEDA_MUTE_RSP_PID is 6, so the ending decides the number.
constexpr const char *kRow6[] = {
    "SEDA_CALIBRATE_CNF_PID",
    "SEDA_SLEEP_REQ_PID",
    "SEDA_ACQUIRE_REQ_PID",
    "SEDA_SYNC_CNF_PID",
    "SEDA_MUTE_IND_PID",
    "SEDA_CAMP_IND_PID",
    "SEDA_MUTE_RSP_PID",
    "SEDA_MEAS_REPORT_IND_PID",
    "SEDA_DISPLAY_RSP_PID",
    "SEDA_MODIFY_IND_PID",
    "SEDA_CONFIG_REQ_PID",
};
// Three names, numbered 0 to 2; searching for a fourth compares all three and then gives -1.
constexpr const char *kRow7[] = {
    "PHLE_DETACH_REQ_PID",
    "PHLE_FRAME_CNF_PID",
    "PHLE_TONE_IND_PID",
};
// Entry 4 is a joined pair under one number: the lookup succeeds only for the full text with its
// comma and space, not for PGKY_SCAN_REQ_PID alone. PGKY_CHARGE_RSP_PID therefore stays at 5.
constexpr const char *kRow8[] = {
    "PGKY_START_CNF_PID",
    "PGKY_UNITDATA_CNF_PID",
    "PGKY_DETACH_REQ_PID",
    "PGKY_SPOT_IND_PID",
    "PGKY_SCAN_REQ_PID, PGKY_SCAN_REQ_ALT_PID",
    "PGKY_CHARGE_RSP_PID",
};
// LOPO_START_REQ_PID is 0 and LOPO_START_CNF_PID is 1; leaving out the REQ or CNF part matches
// neither, because the comparison covers the whole string.
constexpr const char *kRow9[] = {
    "LOPO_START_REQ_PID",
    "LOPO_START_CNF_PID",
    "LOPO_ATTACH_REQ_PID",
};
// Rows 10 and 11 have no primitives, so a lookup there gives -1 without comparing a name; the next
// list is this one, numbered 0 to 4.
constexpr const char *kRow12[] = {
    "FXVO_SYNC_REQ_PID",
    "FXVO_ESTABLISH_CNF_PID",
    "FXVO_STATUS_RSP_PID",
    "FXVO_CHANNEL_IND_PID",
    "FXVO_KEYPRESS_CNF_PID",
};
// These names end in _ID and carry no REQ, CNF, IND or RSP part. PWVO_ERASE_ID gives 0, while
// PWVO_ERASE_REQ_PID gives -1.
constexpr const char *kRow15[] = {
    "PWVO_ERASE_ID",
    "PWVO_START_ID",
    "PWVO_CLOSE_ID",
    "PWVO_SUSPEND_ID",
    "PWVO_LOCATION_ID",
    "PWVO_TRACK_ID",
    "PWVO_IDENTITY_ID",
    "PWVO_STATUS_ID",
    "PWVO_CAMP_ID",
    "PWVO_RELEASE_ID",
    "PWVO_DISCONNECT_ID",
    "PWVO_POWER_ID",
    "PWVO_SLEEP_ID",
    "PWVO_WRITE_ID",
    "PWVO_CIPHER_ID",
    "PWVO_TUNE_ID",
};
// The same stem can appear far apart: ALDA_ERASE_REQ_PID is 0 and ALDA_ERASE_CNF_PID is 8,
// ALDA_SPOT_CNF_PID is 6 and ALDA_SPOT_IND_PID is 22. Sorting or grouping them would change their
// numbers.
constexpr const char *kRow16[] = {
    "ALDA_ERASE_REQ_PID",
    "ALDA_WRITE_RSP_PID",
    "ALDA_DEACTIVATE_RSP_PID",
    "ALDA_PAGE_REQ_PID",
    "ALDA_SLOT_IND_PID",
    "ALDA_SUSPEND_RSP_PID",
    "ALDA_SPOT_CNF_PID",
    "ALDA_SELECT_RSP_PID",
    "ALDA_ERASE_CNF_PID",
    "ALDA_PROGRESS_RSP_PID",
    "ALDA_QUERY_REQ_PID",
    "ALDA_QUALITY_CNF_PID",
    "ALDA_LINK_REQ_PID",
    "ALDA_DATA_REQ_PID",
    "ALDA_LINK_RSP_PID",
    "ALDA_SCAN_IND_PID",
    "ALDA_RESET_CNF_PID",
    "ALDA_CONNECT_CNF_PID",
    "ALDA_LOCATION_IND_PID",
    "ALDA_ERROR_CNF_PID",
    "ALDA_FRAME_IND_PID",
    "ALDA_TRACK_RSP_PID",
    "ALDA_SPOT_IND_PID",
    "ALDA_START_CNF_PID",
};
// GPPH_UNITDATA_ID is 0 and GPPH_DATA_ID is 10. The shared ending causes no false match, since
// strcmp starts at the first character and needs equality to the end.
constexpr const char *kRow17[] = {
    "GPPH_UNITDATA_ID",
    "GPPH_FRAME_ID",
    "GPPH_ERASE_ID",
    "GPPH_SPOT_ID",
    "GPPH_AUTH_ID",
    "GPPH_CHANNEL_ID",
    "GPPH_QUALITY_ID",
    "GPPH_BURST_ID",
    "GPPH_CONNECT_ID",
    "GPPH_POWER_ID",
    "GPPH_DATA_ID",
    "GPPH_PROGRESS_ID",
    "GPPH_MODIFY_ID",
    "GPPH_DISPLAY_ID",
    "GPPH_ERROR_ID",
    "GPPH_TRACK_ID",
    "GPPH_SCAN_ID",
    "GPPH_ABORT_ID",
    "GPPH_SLOT_ID",
};
// Eleven names, so the highest number is 10, UARG_KEYPRESS_IND_PID. The 11 in the table is a
// length and not a valid primitive number.
constexpr const char *kRow19[] = {
    "UARG_ERASE_CNF_PID",
    "UARG_SPOT_CNF_PID",
    "UARG_DETACH_IND_PID",
    "UARG_REGISTER_REQ_PID",
    "UARG_TRACK_IND_PID",
    "UARG_POWER_CNF_PID",
    "UARG_QUALITY_RSP_PID",
    "UARG_LEVEL_RSP_PID",
    "UARG_MEAS_REPORT_RSP_PID",
    "UARG_BURST_REQ_PID",
    "UARG_KEYPRESS_IND_PID",
};
// Row 24 follows four rows without lists, 20 to 23. MIRF_AUTH_REQ_PID is 1 and MIRF_AUTH_IND_PID
// is 13, two separate primitives with a common stem.
constexpr const char *kRow24[] = {
    "MIRF_PAGE_IND_PID",
    "MIRF_AUTH_REQ_PID",
    "MIRF_VERSION_IND_PID",
    "MIRF_CONFIG_CNF_PID",
    "MIRF_KEYPRESS_IND_PID",
    "MIRF_LEVEL_IND_PID",
    "MIRF_SETUP_IND_PID",
    "MIRF_LOCATION_RSP_PID",
    "MIRF_MUTE_REQ_PID",
    "MIRF_ERROR_IND_PID",
    "MIRF_BURST_IND_PID",
    "MIRF_CAMP_REQ_PID",
    "MIRF_CHANNEL_REQ_PID",
    "MIRF_AUTH_IND_PID",
    "MIRF_FRAME_CNF_PID",
    "MIRF_MODIFY_REQ_PID",
    "MIRF_HANDOVER_RSP_PID",
    "MIRF_CALIBRATE_IND_PID",
    "MIRF_GAIN_RSP_PID",
    "MIRF_SYNC_CNF_PID",
};
// Numbers run from 0, VOPH_LEVEL_CNF_PID, to 6, VOPH_TUNE_RSP_PID. A name added at the end keeps
// these seven numbers, but the 7 in row 26 must then grow with it.
constexpr const char *kRow26[] = {
    "VOPH_LEVEL_CNF_PID",
    "VOPH_LOCATION_REQ_PID",
    "VOPH_ABORT_IND_PID",
    "VOPH_VERSION_IND_PID",
    "VOPH_MODIFY_IND_PID",
    "VOPH_SETUP_REQ_PID",
    "VOPH_TUNE_RSP_PID",
};
// Several stems occur twice with different endings: USTM_CIPHER_REQ_PID is 1 and
// USTM_CIPHER_IND_PID 13, USTM_RESET_RSP_PID is 7 and USTM_RESET_CNF_PID 18. A caller has to give
// the full name to reach the intended one.
constexpr const char *kRow29[] = {
    "USTM_PAGE_REQ_PID",
    "USTM_CIPHER_REQ_PID",
    "USTM_POWER_CNF_PID",
    "USTM_SETUP_RSP_PID",
    "USTM_FREQ_RSP_PID",
    "USTM_PROGRESS_IND_PID",
    "USTM_VERSION_REQ_PID",
    "USTM_RESET_RSP_PID",
    "USTM_AUTH_IND_PID",
    "USTM_LEVEL_IND_PID",
    "USTM_FREQ_CNF_PID",
    "USTM_WAKEUP_IND_PID",
    "USTM_HANDOVER_RSP_PID",
    "USTM_CIPHER_IND_PID",
    "USTM_MEAS_REPORT_CNF_PID",
    "USTM_ACTIVATE_RSP_PID",
    "USTM_TUNE_IND_PID",
    "USTM_RESUME_IND_PID",
    "USTM_RESET_CNF_PID",
    "USTM_MEAS_REPORT_REQ_PID",
    "USTM_QUALITY_REQ_PID",
    "USTM_QUERY_RSP_PID",
};
// Four names, numbered 0 to 3. USPH_UNITDATA_RSP_PID is 2; the same words under the USTM_ prefix
// of row 29 would not match here.
constexpr const char *kRow30[] = {
    "USPH_DISCONNECT_IND_PID",
    "USPH_LOCATION_CNF_PID",
    "USPH_UNITDATA_RSP_PID",
    "USPH_ABORT_IND_PID",
};
// RFFL_REGISTER_RSP_PID and RFFL_REGISTER_IND_PID are neighbours at 8 and 9, while
// RFFL_LOCATION_CNF_PID and RFFL_LOCATION_RSP_PID stand at 1 and 11. Closeness of names says
// nothing about closeness of numbers.
constexpr const char *kRow32[] = {
    "RFFL_CAMP_CNF_PID",
    "RFFL_LOCATION_CNF_PID",
    "RFFL_ERROR_RSP_PID",
    "RFFL_TUNE_REQ_PID",
    "RFFL_ABORT_CNF_PID",
    "RFFL_DISPLAY_CNF_PID",
    "RFFL_START_IND_PID",
    "RFFL_SYNC_CNF_PID",
    "RFFL_REGISTER_RSP_PID",
    "RFFL_REGISTER_IND_PID",
    "RFFL_GAIN_CNF_PID",
    "RFFL_LOCATION_RSP_PID",
    "RFFL_PAGE_RSP_PID",
    "RFFL_RESET_IND_PID",
    "RFFL_AUTH_IND_PID",
    "RFFL_WRITE_IND_PID",
    "RFFL_MUTE_RSP_PID",
    "RFFL_DATA_IND_PID",
};
// TPFX_ACTIVATE_RSP_PID is 11 and TPFX_DEACTIVATE_CNF_PID is 19. The last name, TPFX_TEST_CNF_PID,
// is 22, one less than the count of 23 in the table.
constexpr const char *kRow33[] = {
    "TPFX_RESET_RSP_PID",
    "TPFX_SCAN_REQ_PID",
    "TPFX_MUTE_RSP_PID",
    "TPFX_ESTABLISH_RSP_PID",
    "TPFX_CONNECT_IND_PID",
    "TPFX_CALIBRATE_RSP_PID",
    "TPFX_SPOT_CNF_PID",
    "TPFX_PROGRESS_IND_PID",
    "TPFX_CHANNEL_RSP_PID",
    "TPFX_MODIFY_REQ_PID",
    "TPFX_QUERY_RSP_PID",
    "TPFX_ACTIVATE_RSP_PID",
    "TPFX_WRITE_IND_PID",
    "TPFX_BEAM_IND_PID",
    "TPFX_CLOSE_RSP_PID",
    "TPFX_TIMEOUT_CNF_PID",
    "TPFX_ACQUIRE_CNF_PID",
    "TPFX_READ_RSP_PID",
    "TPFX_CHARGE_REQ_PID",
    "TPFX_DEACTIVATE_CNF_PID",
    "TPFX_GAIN_REQ_PID",
    "TPFX_VERSION_REQ_PID",
    "TPFX_TEST_CNF_PID",
};
// Three stems appear twice: SMAC_LEVEL_ at 12 and 14, SMAC_LOCATION_ at 15 and 19, SMAC_ABORT_ at
// 20 and 23. In each pair the two endings differ, so each full name still leads to one number.
constexpr const char *kRow34[] = {
    "SMAC_GAIN_RSP_PID",
    "SMAC_START_REQ_PID",
    "SMAC_SPOT_CNF_PID",
    "SMAC_ATTACH_CNF_PID",
    "SMAC_QUALITY_RSP_PID",
    "SMAC_LINK_CNF_PID",
    "SMAC_KEYPRESS_CNF_PID",
    "SMAC_DETACH_RSP_PID",
    "SMAC_ERROR_CNF_PID",
    "SMAC_STATUS_CNF_PID",
    "SMAC_FRAME_REQ_PID",
    "SMAC_MODIFY_CNF_PID",
    "SMAC_LEVEL_RSP_PID",
    "SMAC_SYNC_CNF_PID",
    "SMAC_LEVEL_IND_PID",
    "SMAC_LOCATION_IND_PID",
    "SMAC_RELEASE_REQ_PID",
    "SMAC_DEACTIVATE_IND_PID",
    "SMAC_SETUP_REQ_PID",
    "SMAC_LOCATION_CNF_PID",
    "SMAC_ABORT_RSP_PID",
    "SMAC_SUSPEND_RSP_PID",
    "SMAC_CALIBRATE_IND_PID",
    "SMAC_ABORT_CNF_PID",
};
// ACPH_ERASE_IND_PID is 7 and ACPH_ERASE_REQ_PID is 8; here the indication stands before the
// request, so the order of endings can't be used to work out a number.
constexpr const char *kRow35[] = {
    "ACPH_ATTACH_CNF_PID",
    "ACPH_FRAME_RSP_PID",
    "ACPH_DATA_RSP_PID",
    "ACPH_WAKEUP_IND_PID",
    "ACPH_LINK_IND_PID",
    "ACPH_SPOT_REQ_PID",
    "ACPH_QUERY_CNF_PID",
    "ACPH_ERASE_IND_PID",
    "ACPH_ERASE_REQ_PID",
    "ACPH_GAIN_IND_PID",
    "ACPH_DATA_IND_PID",
    "ACPH_LOCATION_IND_PID",
    "ACPH_DEACTIVATE_IND_PID",
};
// DABC_DEREGISTER_CNF_PID is 5 and DABC_REGISTER_IND_PID is 6. They differ from the first letter
// after the prefix, so neither can be taken for the other.
constexpr const char *kRow36[] = {
    "DABC_CLOSE_RSP_PID",
    "DABC_PROGRESS_IND_PID",
    "DABC_SUSPEND_IND_PID",
    "DABC_AUTH_REQ_PID",
    "DABC_SLEEP_CNF_PID",
    "DABC_DEREGISTER_CNF_PID",
    "DABC_REGISTER_IND_PID",
    "DABC_CONFIG_CNF_PID",
    "DABC_ACTIVATE_REQ_PID",
    "DABC_RESUME_CNF_PID",
};
// Rows 37 and 38 are obsolete and have no list, but they still count: without their places in the
// table this list would belong to row 37 instead of 39.
constexpr const char *kRow39[] = {
    "BCBA_LOCATION_REQ_PID",
    "BCBA_WAKEUP_RSP_PID",
};
// ANSI_PROGRESS_ comes in three forms at consecutive numbers: CNF is 10, RSP is 11 and REQ is 12.
// Exchanging two of these lines would still compile but would exchange the numbers.
constexpr const char *kRow42[] = {
    "ANSI_START_IND_PID",
    "ANSI_ACQUIRE_IND_PID",
    "ANSI_STATUS_CNF_PID",
    "ANSI_READ_IND_PID",
    "ANSI_STATUS_RSP_PID",
    "ANSI_SELECT_RSP_PID",
    "ANSI_TRACK_RSP_PID",
    "ANSI_SPOT_RSP_PID",
    "ANSI_AUTH_REQ_PID",
    "ANSI_SUSPEND_REQ_PID",
    "ANSI_PROGRESS_CNF_PID",
    "ANSI_PROGRESS_RSP_PID",
    "ANSI_PROGRESS_REQ_PID",
    "ANSI_REGISTER_CNF_PID",
    "ANSI_POWER_IND_PID",
};
// PHSS_MEAS_REPORT_RSP_PID is 1 and PHSS_MEAS_REPORT_REQ_PID is 3; they differ by one letter,
// which is enough for the exact comparison to separate them.
constexpr const char *kRow45[] = {
    "PHSS_RESET_RSP_PID",
    "PHSS_MEAS_REPORT_RSP_PID",
    "PHSS_STOP_RSP_PID",
    "PHSS_MEAS_REPORT_REQ_PID",
};
// OSLOG_DLOG_INFO_IND_PID is 5 and OSLOG_DLOG_QUEUE_FULL_IND_PID is 6. Searching for the shared
// beginning OSLOG_DLOG_ gives -1, as prefixes are not matched.
constexpr const char *kRow47[] = {
    "OSLOG_LOG_ERROR_IND_PID",
    "OSLOG_CORE_DUMP_IND_PID",
    "OSLOG_STACK_DUMP_IND_PID",
    "OSLOG_FAIL_INFO_IND_PID",
    "OSLOG_PHONE_INFO_IND_PID",
    "OSLOG_DLOG_INFO_IND_PID",
    "OSLOG_DLOG_QUEUE_FULL_IND_PID",
};
// The longest list, with 208 names. Here the number in the text equals the position: Empty_id_00
// is 0 and Empty_id_207 is 207, so deleting or inserting a line would make the two disagree from
// that point on. Numbers below 10 are written with two digits, so Empty_id_07 gives 7 but
// Empty_id_7 gives -1. The mixed case matters as well, because strcmp is case-sensitive:
// EMPTY_ID_07 is not found. Looking up the last name costs 208 comparisons.
constexpr const char *kRow48[] = {
    "Empty_id_00",
    "Empty_id_01",
    "Empty_id_02",
    "Empty_id_03",
    "Empty_id_04",
    "Empty_id_05",
    "Empty_id_06",
    "Empty_id_07",
    "Empty_id_08",
    "Empty_id_09",
    "Empty_id_10",
    "Empty_id_11",
    "Empty_id_12",
    "Empty_id_13",
    "Empty_id_14",
    "Empty_id_15",
    "Empty_id_16",
    "Empty_id_17",
    "Empty_id_18",
    "Empty_id_19",
    "Empty_id_20",
    "Empty_id_21",
    "Empty_id_22",
    "Empty_id_23",
    "Empty_id_24",
    "Empty_id_25",
    "Empty_id_26",
    "Empty_id_27",
    "Empty_id_28",
    "Empty_id_29",
    "Empty_id_30",
    "Empty_id_31",
    "Empty_id_32",
    "Empty_id_33",
    "Empty_id_34",
    "Empty_id_35",
    "Empty_id_36",
    "Empty_id_37",
    "Empty_id_38",
    "Empty_id_39",
    "Empty_id_40",
    "Empty_id_41",
    "Empty_id_42",
    "Empty_id_43",
    "Empty_id_44",
    "Empty_id_45",
    "Empty_id_46",
    "Empty_id_47",
    "Empty_id_48",
    "Empty_id_49",
    "Empty_id_50",
    "Empty_id_51",
    "Empty_id_52",
    "Empty_id_53",
    "Empty_id_54",
    "Empty_id_55",
    "Empty_id_56",
    "Empty_id_57",
    "Empty_id_58",
    "Empty_id_59",
    "Empty_id_60",
    "Empty_id_61",
    "Empty_id_62",
    "Empty_id_63",
    "Empty_id_64",
    "Empty_id_65",
    "Empty_id_66",
    "Empty_id_67",
    "Empty_id_68",
    "Empty_id_69",
    "Empty_id_70",
    "Empty_id_71",
    "Empty_id_72",
    "Empty_id_73",
    "Empty_id_74",
    "Empty_id_75",
    "Empty_id_76",
    "Empty_id_77",
    "Empty_id_78",
    "Empty_id_79",
    "Empty_id_80",
    "Empty_id_81",
    "Empty_id_82",
    "Empty_id_83",
    "Empty_id_84",
    "Empty_id_85",
    "Empty_id_86",
    "Empty_id_87",
    "Empty_id_88",
    "Empty_id_89",
    "Empty_id_90",
    "Empty_id_91",
    "Empty_id_92",
    "Empty_id_93",
    "Empty_id_94",
    "Empty_id_95",
    "Empty_id_96",
    "Empty_id_97",
    "Empty_id_98",
    "Empty_id_99",
    "Empty_id_100",
    "Empty_id_101",
    "Empty_id_102",
    "Empty_id_103",
    "Empty_id_104",
    "Empty_id_105",
    "Empty_id_106",
    "Empty_id_107",
    "Empty_id_108",
    "Empty_id_109",
    "Empty_id_110",
    "Empty_id_111",
    "Empty_id_112",
    "Empty_id_113",
    "Empty_id_114",
    "Empty_id_115",
    "Empty_id_116",
    "Empty_id_117",
    "Empty_id_118",
    "Empty_id_119",
    "Empty_id_120",
    "Empty_id_121",
    "Empty_id_122",
    "Empty_id_123",
    "Empty_id_124",
    "Empty_id_125",
    "Empty_id_126",
    "Empty_id_127",
    "Empty_id_128",
    "Empty_id_129",
    "Empty_id_130",
    "Empty_id_131",
    "Empty_id_132",
    "Empty_id_133",
    "Empty_id_134",
    "Empty_id_135",
    "Empty_id_136",
    "Empty_id_137",
    "Empty_id_138",
    "Empty_id_139",
    "Empty_id_140",
    "Empty_id_141",
    "Empty_id_142",
    "Empty_id_143",
    "Empty_id_144",
    "Empty_id_145",
    "Empty_id_146",
    "Empty_id_147",
    "Empty_id_148",
    "Empty_id_149",
    "Empty_id_150",
    "Empty_id_151",
    "Empty_id_152",
    "Empty_id_153",
    "Empty_id_154",
    "Empty_id_155",
    "Empty_id_156",
    "Empty_id_157",
    "Empty_id_158",
    "Empty_id_159",
    "Empty_id_160",
    "Empty_id_161",
    "Empty_id_162",
    "Empty_id_163",
    "Empty_id_164",
    "Empty_id_165",
    "Empty_id_166",
    "Empty_id_167",
    "Empty_id_168",
    "Empty_id_169",
    "Empty_id_170",
    "Empty_id_171",
    "Empty_id_172",
    "Empty_id_173",
    "Empty_id_174",
    "Empty_id_175",
    "Empty_id_176",
    "Empty_id_177",
    "Empty_id_178",
    "Empty_id_179",
    "Empty_id_180",
    "Empty_id_181",
    "Empty_id_182",
    "Empty_id_183",
    "Empty_id_184",
    "Empty_id_185",
    "Empty_id_186",
    "Empty_id_187",
    "Empty_id_188",
    "Empty_id_189",
    "Empty_id_190",
    "Empty_id_191",
    "Empty_id_192",
    "Empty_id_193",
    "Empty_id_194",
    "Empty_id_195",
    "Empty_id_196",
    "Empty_id_197",
    "Empty_id_198",
    "Empty_id_199",
    "Empty_id_200",
    "Empty_id_201",
    "Empty_id_202",
    "Empty_id_203",
    "Empty_id_204",
    "Empty_id_205",
    "Empty_id_206",
    "Empty_id_207",
};
// SSDA_SCAN_REQ_PID is 14 and SSDA_SCAN_CNF_PID is 17; SSDA_MEAS_REPORT_CNF_PID is 10 and
// SSDA_MEAS_REPORT_REQ_PID is 18. The request comes first in one pair and second in the other.
constexpr const char *kRow50[] = {
    "SSDA_ALERT_RSP_PID",
    "SSDA_PROGRESS_CNF_PID",
    "SSDA_WAKEUP_CNF_PID",
    "SSDA_POWER_IND_PID",
    "SSDA_PAGE_RSP_PID",
    "SSDA_VERSION_RSP_PID",
    "SSDA_TONE_REQ_PID",
    "SSDA_DETACH_IND_PID",
    "SSDA_SPOT_IND_PID",
    "SSDA_SUSPEND_CNF_PID",
    "SSDA_MEAS_REPORT_CNF_PID",
    "SSDA_RESUME_RSP_PID",
    "SSDA_OPEN_IND_PID",
    "SSDA_STATUS_IND_PID",
    "SSDA_SCAN_REQ_PID",
    "SSDA_ERROR_IND_PID",
    "SSDA_ABORT_REQ_PID",
    "SSDA_SCAN_CNF_PID",
    "SSDA_MEAS_REPORT_REQ_PID",
    "SSDA_LOCATION_RSP_PID",
    "SSDA_TUNE_IND_PID",
    "SSDA_QUALITY_IND_PID",
};
// DTBC_DETACH_REQ_PID is 3 and DTBC_DETACH_IND_PID is 11. Fifteen names give the range 0 to 14,
// ending at DTBC_ACTIVATE_REQ_PID.
constexpr const char *kRow51[] = {
    "DTBC_WAKEUP_RSP_PID",
    "DTBC_ALERT_CNF_PID",
    "DTBC_ESTABLISH_IND_PID",
    "DTBC_DETACH_REQ_PID",
    "DTBC_CIPHER_REQ_PID",
    "DTBC_WRITE_CNF_PID",
    "DTBC_KEYPRESS_CNF_PID",
    "DTBC_CHARGE_REQ_PID",
    "DTBC_CONNECT_CNF_PID",
    "DTBC_DATA_CNF_PID",
    "DTBC_LEVEL_CNF_PID",
    "DTBC_DETACH_IND_PID",
    "DTBC_GAIN_IND_PID",
    "DTBC_TEST_CNF_PID",
    "DTBC_ACTIVATE_REQ_PID",
};
// SEPW_AUTH_ has its request and response side by side at 2 and 3, and SEPW_BURST_ its request and
// confirmation at 7 and 8. A line inserted between two of them would renumber everything below.
constexpr const char *kRow52[] = {
    "SEPW_SLOT_CNF_PID",
    "SEPW_DATA_CNF_PID",
    "SEPW_AUTH_REQ_PID",
    "SEPW_AUTH_RSP_PID",
    "SEPW_CALIBRATE_IND_PID",
    "SEPW_STATUS_CNF_PID",
    "SEPW_QUALITY_RSP_PID",
    "SEPW_BURST_REQ_PID",
    "SEPW_BURST_CNF_PID",
    "SEPW_CONNECT_CNF_PID",
};
// Only the numbers 0 and 1 exist in this row; the count of 2 keeps the search from reading beyond
// BASI_SPOT_RSP_PID.
constexpr const char *kRow53[] = {
    "BASI_MUTE_REQ_PID",
    "BASI_SPOT_RSP_PID",
};
// LCAN_PAGE_CNF_PID is 0 and LCAN_PAGE_RSP_PID is 3, the first and last of four names; the two
// entries between them belong to other stems.
constexpr const char *kRow54[] = {
    "LCAN_PAGE_CNF_PID",
    "LCAN_SLOT_IND_PID",
    "LCAN_BEAM_CNF_PID",
    "LCAN_PAGE_RSP_PID",
};
// BCAL_SPOT_IND_PID is 15 and BCAL_SPOT_RSP_PID is 24, the last of 25 names. BCAL_WRITE_ likewise
// occurs twice, as CNF at 7 and as RSP at 11.
constexpr const char *kRow55[] = {
    "BCAL_ESTABLISH_IND_PID",
    "BCAL_ACTIVATE_REQ_PID",
    "BCAL_PROGRESS_REQ_PID",
    "BCAL_RESUME_REQ_PID",
    "BCAL_MEAS_REPORT_RSP_PID",
    "BCAL_SLOT_REQ_PID",
    "BCAL_RESET_CNF_PID",
    "BCAL_WRITE_CNF_PID",
    "BCAL_CHANNEL_IND_PID",
    "BCAL_TUNE_RSP_PID",
    "BCAL_AUTH_RSP_PID",
    "BCAL_WRITE_RSP_PID",
    "BCAL_LEVEL_IND_PID",
    "BCAL_CONNECT_IND_PID",
    "BCAL_CALIBRATE_REQ_PID",
    "BCAL_SPOT_IND_PID",
    "BCAL_LOCATION_REQ_PID",
    "BCAL_DEREGISTER_RSP_PID",
    "BCAL_SETUP_RSP_PID",
    "BCAL_QUERY_RSP_PID",
    "BCAL_SUSPEND_RSP_PID",
    "BCAL_SYNC_IND_PID",
    "BCAL_CHARGE_RSP_PID",
    "BCAL_SELECT_REQ_PID",
    "BCAL_SPOT_RSP_PID",
};
// Five names, numbered 0 to 4. The following rows 57 to 59 have no lists although their names lack
// the OBS: mark, so an empty row is recognised by its count and not by its name.
constexpr const char *kRow56[] = {
    "PGFL_CONFIG_CNF_PID",
    "PGFL_MODIFY_REQ_PID",
    "PGFL_AUTH_REQ_PID",
    "PGFL_DEACTIVATE_REQ_PID",
    "PGFL_IDENTITY_IND_PID",
};
// The array number goes from 56 to 60 because the rows between have no primitives.
// DLBC_UNITDATA_IND_PID is 5 within this row, whatever the row number.
constexpr const char *kRow60[] = {
    "DLBC_ERROR_CNF_PID",
    "DLBC_AUTH_RSP_PID",
    "DLBC_LEVEL_IND_PID",
    "DLBC_CIPHER_IND_PID",
    "DLBC_DISCONNECT_CNF_PID",
    "DLBC_UNITDATA_IND_PID",
    "DLBC_WRITE_CNF_PID",
};
// RFLC_DEREGISTER_IND_PID is 3 and RFLC_DEREGISTER_CNF_PID is 6; the highest number, 7, is
// RFLC_CLOSE_REQ_PID.
constexpr const char *kRow61[] = {
    "RFLC_ACQUIRE_REQ_PID",
    "RFLC_SUSPEND_REQ_PID",
    "RFLC_ATTACH_RSP_PID",
    "RFLC_DEREGISTER_IND_PID",
    "RFLC_DISCONNECT_REQ_PID",
    "RFLC_MEAS_REPORT_IND_PID",
    "RFLC_DEREGISTER_CNF_PID",
    "RFLC_CLOSE_REQ_PID",
};
// BAVO_IDENTITY_CNF_PID is 1 and BAVO_IDENTITY_RSP_PID is 8. BAVO_IDENTITY_PID, without the middle
// part, equals neither and gives -1.
constexpr const char *kRow62[] = {
    "BAVO_SLEEP_IND_PID",
    "BAVO_IDENTITY_CNF_PID",
    "BAVO_STOP_IND_PID",
    "BAVO_DATA_RSP_PID",
    "BAVO_PAGE_RSP_PID",
    "BAVO_CAMP_REQ_PID",
    "BAVO_AUTH_IND_PID",
    "BAVO_CIPHER_REQ_PID",
    "BAVO_IDENTITY_RSP_PID",
    "BAVO_KEYPRESS_REQ_PID",
    "BAVO_OPEN_REQ_PID",
    "BAVO_ABORT_CNF_PID",
    "BAVO_ERROR_IND_PID",
    "BAVO_QUERY_IND_PID",
    "BAVO_FREQ_REQ_PID",
    "BAVO_ALERT_CNF_PID",
    "BAVO_ACTIVATE_CNF_PID",
    "BAVO_MEAS_REPORT_IND_PID",
};
// After rows 63 to 66, which have no lists, this row again uses plain _ID endings. KYPH_START_ID
// is 0 and KYPH_PROGRESS_ID is 12.
constexpr const char *kRow67[] = {
    "KYPH_START_ID",
    "KYPH_ACQUIRE_ID",
    "KYPH_CLOSE_ID",
    "KYPH_REGISTER_ID",
    "KYPH_TRACK_ID",
    "KYPH_SLOT_ID",
    "KYPH_SETUP_ID",
    "KYPH_CONNECT_ID",
    "KYPH_ALERT_ID",
    "KYPH_OPEN_ID",
    "KYPH_TEST_ID",
    "KYPH_ABORT_ID",
    "KYPH_PROGRESS_ID",
};
// Row 68 also ends its names in _ID. USMM_ACTIVATE_ID is 10 and USMM_DEREGISTER_ID is 21; adding
// REQ or IND to such a name makes the lookup fail.
constexpr const char *kRow68[] = {
    "USMM_CHANNEL_ID",
    "USMM_OPEN_ID",
    "USMM_CAMP_ID",
    "USMM_DISPLAY_ID",
    "USMM_VERSION_ID",
    "USMM_ATTACH_ID",
    "USMM_LINK_ID",
    "USMM_CONFIG_ID",
    "USMM_KEYPRESS_ID",
    "USMM_LOCATION_ID",
    "USMM_ACTIVATE_ID",
    "USMM_MODIFY_ID",
    "USMM_RESET_ID",
    "USMM_BURST_ID",
    "USMM_SELECT_ID",
    "USMM_AUTH_ID",
    "USMM_ALERT_ID",
    "USMM_START_ID",
    "USMM_GAIN_ID",
    "USMM_SLEEP_ID",
    "USMM_ACQUIRE_ID",
    "USMM_DEREGISTER_ID",
    "USMM_RELEASE_ID",
    "USMM_IDENTITY_ID",
};
// Entry 3 joins LELO_KEYPRESS_CNF_PID and LELO_KEYPRESS_CNF_ALT_PID in one string. Either name
// alone gives -1; the joined text gives 3, and LELO_RESET_CNF_PID after it is 4.
constexpr const char *kRow69[] = {
    "LELO_TEST_REQ_PID",
    "LELO_QUALITY_CNF_PID",
    "LELO_PAGE_IND_PID",
    "LELO_KEYPRESS_CNF_PID, LELO_KEYPRESS_CNF_ALT_PID",
    "LELO_RESET_CNF_PID",
    "LELO_VERSION_REQ_PID",
    "LELO_TRACK_CNF_PID",
};
// UACA_IDENTITY_REQ_PID is 4 and UACA_IDENTITY_CNF_PID is 8, with three other names between the
// request and its confirmation.
constexpr const char *kRow70[] = {
    "UACA_CHANNEL_REQ_PID",
    "UACA_LOCATION_CNF_PID",
    "UACA_MEAS_REPORT_REQ_PID",
    "UACA_DISCONNECT_CNF_PID",
    "UACA_IDENTITY_REQ_PID",
    "UACA_CONFIG_REQ_PID",
    "UACA_SCAN_RSP_PID",
    "UACA_SLOT_IND_PID",
    "UACA_IDENTITY_CNF_PID",
    "UACA_ALERT_CNF_PID",
    "UACA_CIPHER_CNF_PID",
    "UACA_ACQUIRE_REQ_PID",
    "UACA_ATTACH_REQ_PID",
    "UACA_PAGE_RSP_PID",
};
// ANDA_CHANNEL_ has three forms spread through the list: REQ at 0, IND at 2 and RSP at 19.
// ANDA_ATTACH_CNF_PID, at 16, comes before ANDA_ATTACH_REQ_PID, at 20.
constexpr const char *kRow71[] = {
    "ANDA_CHANNEL_REQ_PID",
    "ANDA_LEVEL_REQ_PID",
    "ANDA_CHANNEL_IND_PID",
    "ANDA_WAKEUP_CNF_PID",
    "ANDA_FREQ_IND_PID",
    "ANDA_VERSION_IND_PID",
    "ANDA_STATUS_IND_PID",
    "ANDA_SCAN_RSP_PID",
    "ANDA_ERROR_CNF_PID",
    "ANDA_AUTH_RSP_PID",
    "ANDA_CONFIG_CNF_PID",
    "ANDA_MEAS_REPORT_CNF_PID",
    "ANDA_HANDOVER_CNF_PID",
    "ANDA_RELEASE_REQ_PID",
    "ANDA_POWER_CNF_PID",
    "ANDA_IDENTITY_REQ_PID",
    "ANDA_ATTACH_CNF_PID",
    "ANDA_OPEN_CNF_PID",
    "ANDA_SYNC_RSP_PID",
    "ANDA_CHANNEL_RSP_PID",
    "ANDA_ATTACH_REQ_PID",
    "ANDA_ALERT_RSP_PID",
    "ANDA_BEAM_RSP_PID",
    "ANDA_QUALITY_CNF_PID",
};
// Row 72 has no list. In this one SCMI_SYNC_RSP_PID is 1 and SCMI_SYNC_REQ_PID is 3, and
// SCMI_ATTACH_IND_PID is 6 and SCMI_ATTACH_RSP_PID 9, so the ending must be copied with care.
constexpr const char *kRow73[] = {
    "SCMI_DISPLAY_RSP_PID",
    "SCMI_SYNC_RSP_PID",
    "SCMI_SCAN_IND_PID",
    "SCMI_SYNC_REQ_PID",
    "SCMI_HANDOVER_RSP_PID",
    "SCMI_DETACH_IND_PID",
    "SCMI_ATTACH_IND_PID",
    "SCMI_RELEASE_REQ_PID",
    "SCMI_CHARGE_IND_PID",
    "SCMI_ATTACH_RSP_PID",
    "SCMI_SCAN_RSP_PID",
    "SCMI_MEAS_REPORT_RSP_PID",
    "SCMI_RESET_RSP_PID",
    "SCMI_BEAM_RSP_PID",
    "SCMI_DEACTIVATE_RSP_PID",
};
// Numbers 0 to 4. Primitive numbers start again at 0 in each row, so 0 here is
// UADT_CONNECT_IND_PID and means something only together with row 74.
constexpr const char *kRow74[] = {
    "UADT_CONNECT_IND_PID",
    "UADT_READ_RSP_PID",
    "UADT_RESUME_CNF_PID",
    "UADT_BURST_REQ_PID",
    "UADT_CIPHER_REQ_PID",
};
// PWLC_SPOT_IND_PID is 11 and PWLC_SPOT_REQ_PID is 13; PWLC_SCAN_REQ_PID is 10 and
// PWLC_SCAN_IND_PID is 18, the last number of the row.
constexpr const char *kRow75[] = {
    "PWLC_KEYPRESS_REQ_PID",
    "PWLC_OPEN_IND_PID",
    "PWLC_LEVEL_IND_PID",
    "PWLC_FRAME_REQ_PID",
    "PWLC_START_CNF_PID",
    "PWLC_DEREGISTER_IND_PID",
    "PWLC_SLOT_REQ_PID",
    "PWLC_CAMP_REQ_PID",
    "PWLC_PROGRESS_RSP_PID",
    "PWLC_DISPLAY_RSP_PID",
    "PWLC_SCAN_REQ_PID",
    "PWLC_SPOT_IND_PID",
    "PWLC_MODIFY_REQ_PID",
    "PWLC_SPOT_REQ_PID",
    "PWLC_CONFIG_RSP_PID",
    "PWLC_MEAS_REPORT_RSP_PID",
    "PWLC_RESET_RSP_PID",
    "PWLC_DATA_IND_PID",
    "PWLC_SCAN_IND_PID",
};
// Eight names, 0 to 7, between row 76 and rows 78 to 80, none of which has a list. Of those four
// only row 78 carries the OBS: mark.
constexpr const char *kRow77[] = {
    "PBMI_SLEEP_RSP_PID",
    "PBMI_WRITE_CNF_PID",
    "PBMI_MEAS_REPORT_RSP_PID",
    "PBMI_SCAN_REQ_PID",
    "PBMI_DEREGISTER_CNF_PID",
    "PBMI_HANDOVER_RSP_PID",
    "PBMI_OPEN_CNF_PID",
    "PBMI_ERROR_IND_PID",
};
// Four stems appear twice: SMPG_SLOT_ at 7 and 10, SMPG_CONNECT_ at 8 and 19, SMPG_OPEN_ at 12 and
// 23, SMPG_CAMP_ at 16 and 17. With 25 names the last number is 24, SMPG_STOP_IND_PID.
constexpr const char *kRow81[] = {
    "SMPG_WAKEUP_IND_PID",
    "SMPG_KEYPRESS_CNF_PID",
    "SMPG_MUTE_CNF_PID",
    "SMPG_CONFIG_CNF_PID",
    "SMPG_RESET_RSP_PID",
    "SMPG_RELEASE_IND_PID",
    "SMPG_LINK_CNF_PID",
    "SMPG_SLOT_CNF_PID",
    "SMPG_CONNECT_IND_PID",
    "SMPG_ERROR_CNF_PID",
    "SMPG_SLOT_IND_PID",
    "SMPG_MEAS_REPORT_IND_PID",
    "SMPG_OPEN_REQ_PID",
    "SMPG_DISPLAY_CNF_PID",
    "SMPG_TRACK_RSP_PID",
    "SMPG_LEVEL_CNF_PID",
    "SMPG_CAMP_CNF_PID",
    "SMPG_CAMP_IND_PID",
    "SMPG_ESTABLISH_CNF_PID",
    "SMPG_CONNECT_REQ_PID",
    "SMPG_START_REQ_PID",
    "SMPG_SYNC_RSP_PID",
    "SMPG_FRAME_RSP_PID",
    "SMPG_OPEN_CNF_PID",
    "SMPG_STOP_IND_PID",
};
// BCUS_MEAS_REPORT_CNF_PID, at 4, is the last name. A search for a name that is not here makes
// five comparisons and then gives -1.
constexpr const char *kRow82[] = {
    "BCUS_ACQUIRE_RSP_PID",
    "BCUS_ERROR_CNF_PID",
    "BCUS_RESET_CNF_PID",
    "BCUS_SLEEP_IND_PID",
    "BCUS_MEAS_REPORT_CNF_PID",
};
// The numbers run from FXUS_RESUME_CNF_PID at 0 to FXUS_CHARGE_RSP_PID at 14, in an order that
// follows neither the alphabet nor the endings.
constexpr const char *kRow83[] = {
    "FXUS_RESUME_CNF_PID",
    "FXUS_QUERY_IND_PID",
    "FXUS_FREQ_CNF_PID",
    "FXUS_CONNECT_REQ_PID",
    "FXUS_CONFIG_REQ_PID",
    "FXUS_CLOSE_RSP_PID",
    "FXUS_MODIFY_REQ_PID",
    "FXUS_ACTIVATE_REQ_PID",
    "FXUS_FRAME_RSP_PID",
    "FXUS_START_RSP_PID",
    "FXUS_CHANNEL_IND_PID",
    "FXUS_QUALITY_REQ_PID",
    "FXUS_KEYPRESS_CNF_PID",
    "FXUS_SYNC_REQ_PID",
    "FXUS_CHARGE_RSP_PID",
};
// VODT_PROGRESS_CNF_PID is 0 but VODT_PROGRESS_REQ_PID is 5; VODT_TUNE_REQ_PID is 6 and
// VODT_TUNE_IND_PID is 20; VODT_DISPLAY_CNF_PID is 19 and VODT_DISPLAY_RSP_PID is 22.
constexpr const char *kRow84[] = {
    "VODT_PROGRESS_CNF_PID",
    "VODT_MUTE_IND_PID",
    "VODT_CONFIG_CNF_PID",
    "VODT_LEVEL_REQ_PID",
    "VODT_VERSION_IND_PID",
    "VODT_PROGRESS_REQ_PID",
    "VODT_TUNE_REQ_PID",
    "VODT_RELEASE_RSP_PID",
    "VODT_AUTH_RSP_PID",
    "VODT_BEAM_REQ_PID",
    "VODT_LOCATION_REQ_PID",
    "VODT_STATUS_RSP_PID",
    "VODT_MEAS_REPORT_IND_PID",
    "VODT_MODIFY_REQ_PID",
    "VODT_HANDOVER_REQ_PID",
    "VODT_REGISTER_REQ_PID",
    "VODT_DISCONNECT_IND_PID",
    "VODT_CAMP_CNF_PID",
    "VODT_CHARGE_IND_PID",
    "VODT_DISPLAY_CNF_PID",
    "VODT_TUNE_IND_PID",
    "VODT_TEST_IND_PID",
    "VODT_DISPLAY_RSP_PID",
    "VODT_RESUME_RSP_PID",
};
// Plain _ID names again, 0 to 14. USSY_DATA_ID is 13; USSY_DATA_PID, with the ending most other
// rows use, gives -1.
constexpr const char *kRow85[] = {
    "USSY_DISCONNECT_ID",
    "USSY_TIMEOUT_ID",
    "USSY_TRACK_ID",
    "USSY_DISPLAY_ID",
    "USSY_DEACTIVATE_ID",
    "USSY_HANDOVER_ID",
    "USSY_ABORT_ID",
    "USSY_ERROR_ID",
    "USSY_CALIBRATE_ID",
    "USSY_BURST_ID",
    "USSY_STOP_ID",
    "USSY_SCAN_ID",
    "USSY_POWER_ID",
    "USSY_DATA_ID",
    "USSY_KEYPRESS_ID",
};
// The two names are numbered 0 and 1. Exchanging them would still pass the compiler and keep the
// count right, yet both lookups would return the wrong number.
constexpr const char *kRow86[] = {
    "LCAL_SPOT_ID",
    "LCAL_SCAN_ID",
};
// FLUA_SPOT_RSP_PID is 3, the highest number. The reversed text UAFL_ is a different prefix and
// finds nothing in this row.
constexpr const char *kRow87[] = {
    "FLUA_AUTH_REQ_PID",
    "FLUA_FRAME_IND_PID",
    "FLUA_SUSPEND_CNF_PID",
    "FLUA_SPOT_RSP_PID",
};
// CASY_WAKEUP_ occurs three times, as CNF at 6, RSP at 8 and IND at 13. CASY_READ_REQ_PID is 4 and
// CASY_READ_CNF_PID follows only at 11.
constexpr const char *kRow88[] = {
    "CASY_OPEN_RSP_PID",
    "CASY_TONE_CNF_PID",
    "CASY_SELECT_IND_PID",
    "CASY_LEVEL_REQ_PID",
    "CASY_READ_REQ_PID",
    "CASY_ACQUIRE_IND_PID",
    "CASY_WAKEUP_CNF_PID",
    "CASY_SETUP_CNF_PID",
    "CASY_WAKEUP_RSP_PID",
    "CASY_POWER_CNF_PID",
    "CASY_DISCONNECT_CNF_PID",
    "CASY_READ_CNF_PID",
    "CASY_IDENTITY_IND_PID",
    "CASY_WAKEUP_IND_PID",
    "CASY_LINK_RSP_PID",
};
// PWSS_ERASE_REQ_PID is 2 and PWSS_ERASE_IND_PID is 6. Removing an entry above them, even one no
// longer used, would lower both numbers by one.
constexpr const char *kRow89[] = {
    "PWSS_DEACTIVATE_REQ_PID",
    "PWSS_BEAM_IND_PID",
    "PWSS_ERASE_REQ_PID",
    "PWSS_CHANNEL_CNF_PID",
    "PWSS_CAMP_RSP_PID",
    "PWSS_CIPHER_CNF_PID",
    "PWSS_ERASE_IND_PID",
    "PWSS_TRACK_IND_PID",
    "PWSS_CHARGE_IND_PID",
    "PWSS_FRAME_REQ_PID",
    "PWSS_ACQUIRE_CNF_PID",
};
// VOUA_TIMEOUT_REQ_PID is 0 and VOUA_REGISTER_IND_PID is 1; the count of 2 in row 90 covers
// exactly these.
constexpr const char *kRow90[] = {
    "VOUA_TIMEOUT_REQ_PID",
    "VOUA_REGISTER_IND_PID",
};
// FLTP_DEACTIVATE_REQ_PID is 1 and FLTP_DEACTIVATE_RSP_PID is 13. The sixteenth and last name,
// FLTP_CALIBRATE_IND_PID, is 15.
constexpr const char *kRow91[] = {
    "FLTP_QUERY_REQ_PID",
    "FLTP_DEACTIVATE_REQ_PID",
    "FLTP_FRAME_IND_PID",
    "FLTP_TUNE_IND_PID",
    "FLTP_STOP_REQ_PID",
    "FLTP_READ_REQ_PID",
    "FLTP_LEVEL_RSP_PID",
    "FLTP_CLOSE_RSP_PID",
    "FLTP_ATTACH_IND_PID",
    "FLTP_DATA_CNF_PID",
    "FLTP_SPOT_IND_PID",
    "FLTP_SETUP_REQ_PID",
    "FLTP_ACQUIRE_RSP_PID",
    "FLTP_DEACTIVATE_RSP_PID",
    "FLTP_ABORT_RSP_PID",
    "FLTP_CALIBRATE_IND_PID",
};
// Rows 92 to 94 have no lists, so row 95 is next. Its names end in _ID: CCFX_RESET_ID gives 4 and
// CCFX_RESET_REQ_PID gives -1.
constexpr const char *kRow95[] = {
    "CCFX_DISCONNECT_ID",
    "CCFX_POWER_ID",
    "CCFX_TRACK_ID",
    "CCFX_CONFIG_ID",
    "CCFX_RESET_ID",
};
// Eleven _ID names; RFBA_RESET_ID is 0 and RFBA_RESUME_ID is 4. They share their first eight
// characters, and the comparison goes on until they differ.
constexpr const char *kRow96[] = {
    "RFBA_RESET_ID",
    "RFBA_LOCATION_ID",
    "RFBA_SYNC_ID",
    "RFBA_FRAME_ID",
    "RFBA_RESUME_ID",
    "RFBA_ERROR_ID",
    "RFBA_CIPHER_ID",
    "RFBA_ACQUIRE_ID",
    "RFBA_CHARGE_ID",
    "RFBA_READ_ID",
    "RFBA_POWER_ID",
};
// RRGP_ABORT_CNF_PID is 9 and RRGP_ABORT_IND_PID is 10. RRGP_LOCATION_IND_PID closes the list at
// 12.
constexpr const char *kRow97[] = {
    "RRGP_CIPHER_IND_PID",
    "RRGP_START_IND_PID",
    "RRGP_SLOT_IND_PID",
    "RRGP_FREQ_IND_PID",
    "RRGP_QUALITY_IND_PID",
    "RRGP_TEST_RSP_PID",
    "RRGP_TONE_REQ_PID",
    "RRGP_LINK_REQ_PID",
    "RRGP_VERSION_CNF_PID",
    "RRGP_ABORT_CNF_PID",
    "RRGP_ABORT_IND_PID",
    "RRGP_ERASE_CNF_PID",
    "RRGP_LOCATION_IND_PID",
};
// Row 98 before it has no list. POLC_UNITDATA_REQ_PID is 5; a shorter POLC_DATA_REQ_PID is not
// found, because the comparison starts at the beginning of the string and not at a matching tail.
constexpr const char *kRow99[] = {
    "POLC_LOCATION_CNF_PID",
    "POLC_LINK_IND_PID",
    "POLC_BURST_IND_PID",
    "POLC_CHANNEL_IND_PID",
    "POLC_ABORT_CNF_PID",
    "POLC_UNITDATA_REQ_PID",
    "POLC_CHARGE_IND_PID",
};
// BAFL_CAMP_IND_PID and BAFL_CAMP_REQ_PID are neighbours at 3 and 4, while BAFL_TRACK_RSP_PID is 2
// and BAFL_TRACK_IND_PID is 17. The twenty names end at 19.
constexpr const char *kRow100[] = {
    "BAFL_TIMEOUT_REQ_PID",
    "BAFL_DETACH_RSP_PID",
    "BAFL_TRACK_RSP_PID",
    "BAFL_CAMP_IND_PID",
    "BAFL_CAMP_REQ_PID",
    "BAFL_FREQ_RSP_PID",
    "BAFL_DISCONNECT_IND_PID",
    "BAFL_BURST_CNF_PID",
    "BAFL_LINK_REQ_PID",
    "BAFL_SCAN_RSP_PID",
    "BAFL_QUERY_RSP_PID",
    "BAFL_RESUME_RSP_PID",
    "BAFL_SPOT_REQ_PID",
    "BAFL_RESET_CNF_PID",
    "BAFL_BEAM_REQ_PID",
    "BAFL_LOCATION_RSP_PID",
    "BAFL_ACTIVATE_IND_PID",
    "BAFL_TRACK_IND_PID",
    "BAFL_ATTACH_IND_PID",
    "BAFL_KEYPRESS_REQ_PID",
};
// Three confirmations and indications numbered 0 to 2; PPCA_LOCATION_CNF_PID is 2.
constexpr const char *kRow101[] = {
    "PPCA_SPOT_IND_PID",
    "PPCA_CONFIG_CNF_PID",
    "PPCA_LOCATION_CNF_PID",
};
// Entry 8 is a joined string: MMAU_AUTH_IND_PID alone gives -1, and only the text with both names
// gives 8. MMAU_ATTACH_IND_PID at 0 and MMAU_ATTACH_RSP_PID at 12 are separate, ordinary entries.
constexpr const char *kRow102[] = {
    "MMAU_ATTACH_IND_PID",
    "MMAU_TRACK_IND_PID",
    "MMAU_LOCATION_REQ_PID",
    "MMAU_RELEASE_REQ_PID",
    "MMAU_REGISTER_IND_PID",
    "MMAU_SCAN_IND_PID",
    "MMAU_ACTIVATE_CNF_PID",
    "MMAU_READ_CNF_PID",
    "MMAU_AUTH_IND_PID, MMAU_AUTH_IND_ALT_PID",
    "MMAU_HANDOVER_CNF_PID",
    "MMAU_KEYPRESS_CNF_PID",
    "MMAU_DATA_IND_PID",
    "MMAU_ATTACH_RSP_PID",
    "MMAU_SETUP_RSP_PID",
};
// LERR_UNITDATA_RSP_PID is 2 and LERR_DATA_RSP_PID is 17; LERR_MODIFY_RSP_PID is 6 and
// LERR_MODIFY_CNF_PID is 10; LERR_GAIN_RSP_PID is 11 and LERR_GAIN_IND_PID is 18.
constexpr const char *kRow103[] = {
    "LERR_MUTE_IND_PID",
    "LERR_ALERT_RSP_PID",
    "LERR_UNITDATA_RSP_PID",
    "LERR_DETACH_REQ_PID",
    "LERR_TONE_REQ_PID",
    "LERR_QUERY_IND_PID",
    "LERR_MODIFY_RSP_PID",
    "LERR_SYNC_RSP_PID",
    "LERR_MEAS_REPORT_IND_PID",
    "LERR_VERSION_CNF_PID",
    "LERR_MODIFY_CNF_PID",
    "LERR_GAIN_RSP_PID",
    "LERR_CHARGE_REQ_PID",
    "LERR_CONNECT_CNF_PID",
    "LERR_OPEN_IND_PID",
    "LERR_REGISTER_CNF_PID",
    "LERR_FREQ_RSP_PID",
    "LERR_DATA_RSP_PID",
    "LERR_GAIN_IND_PID",
    "LERR_PAGE_RSP_PID",
};
// Rows 104 and 105 have no lists. The twelve names here run from 0 to 11, and VOSY_SPOT_RSP_PID is
// the last of them.
constexpr const char *kRow106[] = {
    "VOSY_BURST_CNF_PID",
    "VOSY_LOCATION_RSP_PID",
    "VOSY_FREQ_REQ_PID",
    "VOSY_CAMP_REQ_PID",
    "VOSY_ABORT_CNF_PID",
    "VOSY_MUTE_CNF_PID",
    "VOSY_RELEASE_IND_PID",
    "VOSY_DEACTIVATE_REQ_PID",
    "VOSY_DEREGISTER_RSP_PID",
    "VOSY_HANDOVER_REQ_PID",
    "VOSY_SLEEP_CNF_PID",
    "VOSY_SPOT_RSP_PID",
};
// MINV_DISPLAY_RSP_PID is 0 and MINV_DISPLAY_IND_PID is 7. Nineteen names put the last one,
// MINV_CONNECT_RSP_PID, at 18.
constexpr const char *kRow108[] = {
    "MINV_DISPLAY_RSP_PID",
    "MINV_MUTE_RSP_PID",
    "MINV_CONFIG_RSP_PID",
    "MINV_SCAN_IND_PID",
    "MINV_SYNC_CNF_PID",
    "MINV_BEAM_IND_PID",
    "MINV_CHARGE_IND_PID",
    "MINV_DISPLAY_IND_PID",
    "MINV_QUALITY_IND_PID",
    "MINV_TRACK_CNF_PID",
    "MINV_SELECT_REQ_PID",
    "MINV_POWER_RSP_PID",
    "MINV_DISCONNECT_IND_PID",
    "MINV_VERSION_RSP_PID",
    "MINV_WRITE_IND_PID",
    "MINV_ACTIVATE_RSP_PID",
    "MINV_FRAME_REQ_PID",
    "MINV_RESUME_IND_PID",
    "MINV_CONNECT_RSP_PID",
};
// SISE_UNITDATA_CNF_PID is 8 and SISE_DATA_RSP_PID is 9, two neighbours whose stems look alike but
// whose full strings differ.
constexpr const char *kRow109[] = {
    "SISE_CHARGE_CNF_PID",
    "SISE_FREQ_CNF_PID",
    "SISE_CAMP_REQ_PID",
    "SISE_BURST_RSP_PID",
    "SISE_IDENTITY_REQ_PID",
    "SISE_SELECT_REQ_PID",
    "SISE_RESET_CNF_PID",
    "SISE_WAKEUP_REQ_PID",
    "SISE_UNITDATA_CNF_PID",
    "SISE_DATA_RSP_PID",
};
// Row 110 has no list. The nine names take 0 to 8; a number of 9 would be outside the array, since
// the count is one more than the last valid index.
constexpr const char *kRow111[] = {
    "ACRG_CONNECT_REQ_PID",
    "ACRG_AUTH_RSP_PID",
    "ACRG_BEAM_CNF_PID",
    "ACRG_TUNE_IND_PID",
    "ACRG_KEYPRESS_CNF_PID",
    "ACRG_STATUS_IND_PID",
    "ACRG_CAMP_RSP_PID",
    "ACRG_PAGE_IND_PID",
    "ACRG_ERROR_IND_PID",
};
// SCRG_ACTIVATE_REQ_PID is 6 and is the only request in the row, so its neighbours can't be
// identified from a request and confirmation order.
constexpr const char *kRow112[] = {
    "SCRG_SPOT_IND_PID",
    "SCRG_ALERT_CNF_PID",
    "SCRG_WRITE_IND_PID",
    "SCRG_ERASE_IND_PID",
    "SCRG_HANDOVER_CNF_PID",
    "SCRG_WAKEUP_CNF_PID",
    "SCRG_ACTIVATE_REQ_PID",
    "SCRG_STOP_IND_PID",
    "SCRG_CHANNEL_RSP_PID",
    "SCRG_PROGRESS_CNF_PID",
};
// The names end in _ID and run from AUPW_PAGE_ID at 0 to AUPW_PROGRESS_ID at 4. Row 151 has the
// reversed interface name and the PWAU_ prefix.
constexpr const char *kRow113[] = {
    "AUPW_PAGE_ID",
    "AUPW_SLEEP_ID",
    "AUPW_QUALITY_ID",
    "AUPW_LEVEL_ID",
    "AUPW_PROGRESS_ID",
};
// PGDA_SYNC_ has three forms, IND at 4, RSP at 6 and REQ at 20. PGDA_OPEN_REQ_PID is 1 and
// PGDA_OPEN_RSP_PID 22; PGDA_REGISTER_IND_PID is 14 and PGDA_REGISTER_CNF_PID 18. PGDA_SUSPEND_
// has its REQ and CNF together at 10 and 11.
constexpr const char *kRow115[] = {
    "PGDA_ESTABLISH_CNF_PID",
    "PGDA_OPEN_REQ_PID",
    "PGDA_RELEASE_CNF_PID",
    "PGDA_IDENTITY_CNF_PID",
    "PGDA_SYNC_IND_PID",
    "PGDA_CLOSE_REQ_PID",
    "PGDA_SYNC_RSP_PID",
    "PGDA_RESUME_IND_PID",
    "PGDA_HANDOVER_CNF_PID",
    "PGDA_LOCATION_IND_PID",
    "PGDA_SUSPEND_REQ_PID",
    "PGDA_SUSPEND_CNF_PID",
    "PGDA_GAIN_REQ_PID",
    "PGDA_ERROR_REQ_PID",
    "PGDA_REGISTER_IND_PID",
    "PGDA_CAMP_REQ_PID",
    "PGDA_TEST_RSP_PID",
    "PGDA_FRAME_RSP_PID",
    "PGDA_REGISTER_CNF_PID",
    "PGDA_TUNE_CNF_PID",
    "PGDA_SYNC_REQ_PID",
    "PGDA_POWER_IND_PID",
    "PGDA_OPEN_RSP_PID",
    "PGDA_DATA_CNF_PID",
};
// Row 116 has no list, so the arrays step from 115 to 117. SYTM_REGISTER_IND_PID is the last of
// fifteen names, at 14.
constexpr const char *kRow117[] = {
    "SYTM_ALERT_CNF_PID",
    "SYTM_IDENTITY_RSP_PID",
    "SYTM_BEAM_REQ_PID",
    "SYTM_WRITE_REQ_PID",
    "SYTM_RESET_IND_PID",
    "SYTM_SELECT_REQ_PID",
    "SYTM_STATUS_REQ_PID",
    "SYTM_DISCONNECT_RSP_PID",
    "SYTM_KEYPRESS_IND_PID",
    "SYTM_ABORT_IND_PID",
    "SYTM_ATTACH_IND_PID",
    "SYTM_SPOT_RSP_PID",
    "SYTM_CONFIG_RSP_PID",
    "SYTM_ERASE_IND_PID",
    "SYTM_REGISTER_IND_PID",
};
// ANCF_TRACK_RSP_PID is 10 and ANCF_TRACK_IND_PID is 12, with ANCF_ATTACH_REQ_PID between them at
// 11.
constexpr const char *kRow119[] = {
    "ANCF_CONNECT_IND_PID",
    "ANCF_START_IND_PID",
    "ANCF_PROGRESS_CNF_PID",
    "ANCF_CHANNEL_IND_PID",
    "ANCF_KEYPRESS_IND_PID",
    "ANCF_POWER_REQ_PID",
    "ANCF_CONFIG_CNF_PID",
    "ANCF_TONE_RSP_PID",
    "ANCF_WAKEUP_IND_PID",
    "ANCF_SYNC_IND_PID",
    "ANCF_TRACK_RSP_PID",
    "ANCF_ATTACH_REQ_PID",
    "ANCF_TRACK_IND_PID",
    "ANCF_PAGE_REQ_PID",
    "ANCF_CLOSE_IND_PID",
};
// PHSM_ACQUIRE_REQ_PID is 0 and PHSM_ACQUIRE_RSP_PID is 2. Row 200 is the reverse interface, and
// its names start with SMPH_.
constexpr const char *kRow121[] = {
    "PHSM_ACQUIRE_REQ_PID",
    "PHSM_CIPHER_RSP_PID",
    "PHSM_ACQUIRE_RSP_PID",
    "PHSM_ACTIVATE_REQ_PID",
};
// A list of one still needs an array, because the row holds a pointer to a list of names; the only
// valid number is 0.
constexpr const char *kRow123[] = {
    "PBCC_DISCONNECT_IND_PID",
};
// Thirteen names, 0 to 12. TMSE_ERROR_REQ_PID is 5; a lookup for TMSE_ERROR_IND_PID compares all
// thirteen and gives -1.
constexpr const char *kRow125[] = {
    "TMSE_SLOT_REQ_PID",
    "TMSE_CIPHER_RSP_PID",
    "TMSE_TONE_IND_PID",
    "TMSE_CHANNEL_RSP_PID",
    "TMSE_MUTE_RSP_PID",
    "TMSE_ERROR_REQ_PID",
    "TMSE_CALIBRATE_RSP_PID",
    "TMSE_QUALITY_IND_PID",
    "TMSE_LEVEL_IND_PID",
    "TMSE_WAKEUP_CNF_PID",
    "TMSE_ALERT_RSP_PID",
    "TMSE_ATTACH_RSP_PID",
    "TMSE_REGISTER_RSP_PID",
};
// TMPW_CLOSE_CNF_PID is 1 and TMPW_CLOSE_IND_PID is 4. TMPW_ERASE_CNF_PID ends the list at 11.
constexpr const char *kRow127[] = {
    "TMPW_GAIN_REQ_PID",
    "TMPW_CLOSE_CNF_PID",
    "TMPW_STOP_REQ_PID",
    "TMPW_TRACK_RSP_PID",
    "TMPW_CLOSE_IND_PID",
    "TMPW_ACQUIRE_RSP_PID",
    "TMPW_TEST_RSP_PID",
    "TMPW_QUALITY_IND_PID",
    "TMPW_ERROR_CNF_PID",
    "TMPW_SLOT_REQ_PID",
    "TMPW_WRITE_REQ_PID",
    "TMPW_ERASE_CNF_PID",
};
// Rows 128 and 129 have no lists. VOBC_SCAN_CNF_PID is 0 and VOBC_ERASE_IND_PID is 7, matching the
// count of 8.
constexpr const char *kRow130[] = {
    "VOBC_SCAN_CNF_PID",
    "VOBC_BEAM_RSP_PID",
    "VOBC_WRITE_RSP_PID",
    "VOBC_POWER_REQ_PID",
    "VOBC_ACQUIRE_RSP_PID",
    "VOBC_WAKEUP_REQ_PID",
    "VOBC_GAIN_IND_PID",
    "VOBC_ERASE_IND_PID",
};
// ALKY_UNITDATA_REQ_PID is 0 and ALKY_UNITDATA_IND_PID is 4; the two share a stem but are separate
// primitives with separate numbers.
constexpr const char *kRow131[] = {
    "ALKY_UNITDATA_REQ_PID",
    "ALKY_CHANNEL_IND_PID",
    "ALKY_READ_REQ_PID",
    "ALKY_AUTH_CNF_PID",
    "ALKY_UNITDATA_IND_PID",
    "ALKY_LOCATION_RSP_PID",
    "ALKY_SETUP_RSP_PID",
    "ALKY_ALERT_CNF_PID",
};
// Entry 2 holds CASM_TONE_RSP_PID and its ALT form in one string, found only when the whole text
// is given. CASM_RESET_REQ_PID is 4 and CASM_RESET_IND_PID is 9; both would move up by one if
// entry 2 were split.
constexpr const char *kRow132[] = {
    "CASM_RELEASE_RSP_PID",
    "CASM_ERASE_CNF_PID",
    "CASM_TONE_RSP_PID, CASM_TONE_RSP_ALT_PID",
    "CASM_QUERY_IND_PID",
    "CASM_RESET_REQ_PID",
    "CASM_STATUS_REQ_PID",
    "CASM_MODIFY_RSP_PID",
    "CASM_DETACH_REQ_PID",
    "CASM_READ_CNF_PID",
    "CASM_RESET_IND_PID",
    "CASM_AUTH_IND_PID",
    "CASM_QUALITY_REQ_PID",
    "CASM_FREQ_CNF_PID",
    "CASM_PROGRESS_REQ_PID",
    "CASM_WAKEUP_RSP_PID",
};
// Seventeen _ID names after three rows without lists, 133 to 135. PHPO_RESET_ID is 0 and
// PHPO_CHANNEL_ID is 16.
constexpr const char *kRow136[] = {
    "PHPO_RESET_ID",
    "PHPO_OPEN_ID",
    "PHPO_READ_ID",
    "PHPO_BURST_ID",
    "PHPO_AUTH_ID",
    "PHPO_LINK_ID",
    "PHPO_ERASE_ID",
    "PHPO_ABORT_ID",
    "PHPO_POWER_ID",
    "PHPO_WAKEUP_ID",
    "PHPO_MUTE_ID",
    "PHPO_WRITE_ID",
    "PHPO_TONE_ID",
    "PHPO_ERROR_ID",
    "PHPO_UNITDATA_ID",
    "PHPO_BEAM_ID",
    "PHPO_CHANNEL_ID",
};
// SEBA_RESUME_IND_PID is 0 and SEBA_ERROR_IND_PID is 6. Each entry needs its own comma: without
// one, C++ joins two neighbouring literals into one string, and the array becomes shorter than its
// count.
constexpr const char *kRow137[] = {
    "SEBA_RESUME_IND_PID",
    "SEBA_CLOSE_IND_PID",
    "SEBA_ACQUIRE_RSP_PID",
    "SEBA_IDENTITY_RSP_PID",
    "SEBA_CAMP_CNF_PID",
    "SEBA_SELECT_REQ_PID",
    "SEBA_ERROR_IND_PID",
};
// BAAC_CAMP_CNF_PID is 4 and BAAC_CAMP_REQ_PID is 15, so here the confirmation stands well before
// the request.
constexpr const char *kRow138[] = {
    "BAAC_TUNE_IND_PID",
    "BAAC_CLOSE_REQ_PID",
    "BAAC_GAIN_IND_PID",
    "BAAC_LOCATION_CNF_PID",
    "BAAC_CAMP_CNF_PID",
    "BAAC_DETACH_RSP_PID",
    "BAAC_UNITDATA_IND_PID",
    "BAAC_SPOT_CNF_PID",
    "BAAC_READ_REQ_PID",
    "BAAC_DEACTIVATE_REQ_PID",
    "BAAC_PROGRESS_RSP_PID",
    "BAAC_QUERY_IND_PID",
    "BAAC_ACQUIRE_REQ_PID",
    "BAAC_RESUME_REQ_PID",
    "BAAC_QUALITY_CNF_PID",
    "BAAC_CAMP_REQ_PID",
    "BAAC_STOP_IND_PID",
};
// ANNV_CAMP_CNF_PID is 4 and ANNV_CAMP_REQ_PID is 8; ANNV_SETUP_CNF_PID is 6 and
// ANNV_SETUP_IND_PID is 19. Row 154 has the reversed interface name and uses NVAN_ instead.
constexpr const char *kRow139[] = {
    "ANNV_DATA_CNF_PID",
    "ANNV_CONFIG_CNF_PID",
    "ANNV_POWER_IND_PID",
    "ANNV_ACQUIRE_REQ_PID",
    "ANNV_CAMP_CNF_PID",
    "ANNV_SUSPEND_RSP_PID",
    "ANNV_SETUP_CNF_PID",
    "ANNV_MEAS_REPORT_REQ_PID",
    "ANNV_CAMP_REQ_PID",
    "ANNV_SELECT_REQ_PID",
    "ANNV_QUERY_RSP_PID",
    "ANNV_BURST_REQ_PID",
    "ANNV_PAGE_IND_PID",
    "ANNV_SLOT_IND_PID",
    "ANNV_STATUS_RSP_PID",
    "ANNV_RESUME_CNF_PID",
    "ANNV_LINK_CNF_PID",
    "ANNV_UNITDATA_RSP_PID",
    "ANNV_TONE_CNF_PID",
    "ANNV_SETUP_IND_PID",
    "ANNV_DEACTIVATE_IND_PID",
};
// USLO_RESUME_RSP_PID is 5 and USLO_SCAN_CNF_PID, the last, is 9. Four of the ten names from 2 on
// are responses under different stems, so the stem is what separates them.
constexpr const char *kRow140[] = {
    "USLO_MUTE_REQ_PID",
    "USLO_IDENTITY_CNF_PID",
    "USLO_DISPLAY_RSP_PID",
    "USLO_STOP_IND_PID",
    "USLO_DISCONNECT_RSP_PID",
    "USLO_RESUME_RSP_PID",
    "USLO_VERSION_RSP_PID",
    "USLO_MODIFY_IND_PID",
    "USLO_DETACH_RSP_PID",
    "USLO_SCAN_CNF_PID",
};
// MICA_MODIFY_RSP_PID and MICA_MODIFY_IND_PID are neighbours at 15 and 16. MICA_MUTE_CNF_PID is 17
// and MICA_MUTE_REQ_PID 19, while MICA_LEVEL_IND_PID is 4 and MICA_LEVEL_CNF_PID, the last name,
// is 21.
constexpr const char *kRow141[] = {
    "MICA_SUSPEND_CNF_PID",
    "MICA_STOP_IND_PID",
    "MICA_REGISTER_IND_PID",
    "MICA_SPOT_RSP_PID",
    "MICA_LEVEL_IND_PID",
    "MICA_ACTIVATE_REQ_PID",
    "MICA_ESTABLISH_REQ_PID",
    "MICA_ERASE_CNF_PID",
    "MICA_QUERY_IND_PID",
    "MICA_SELECT_REQ_PID",
    "MICA_FREQ_RSP_PID",
    "MICA_HANDOVER_RSP_PID",
    "MICA_GAIN_CNF_PID",
    "MICA_WAKEUP_RSP_PID",
    "MICA_CALIBRATE_REQ_PID",
    "MICA_MODIFY_RSP_PID",
    "MICA_MODIFY_IND_PID",
    "MICA_MUTE_CNF_PID",
    "MICA_CLOSE_RSP_PID",
    "MICA_MUTE_REQ_PID",
    "MICA_WRITE_CNF_PID",
    "MICA_LEVEL_CNF_PID",
};
// Fifteen names, 0 to 14, ending with USSC_RELEASE_IND_PID. The rows 143 to 145 after it have no
// lists.
constexpr const char *kRow142[] = {
    "USSC_CONNECT_CNF_PID",
    "USSC_WAKEUP_REQ_PID",
    "USSC_LINK_RSP_PID",
    "USSC_RESUME_CNF_PID",
    "USSC_REGISTER_IND_PID",
    "USSC_ALERT_REQ_PID",
    "USSC_AUTH_CNF_PID",
    "USSC_ERASE_IND_PID",
    "USSC_LOCATION_RSP_PID",
    "USSC_PAGE_IND_PID",
    "USSC_TRACK_RSP_PID",
    "USSC_CIPHER_REQ_PID",
    "USSC_TONE_REQ_PID",
    "USSC_MEAS_REPORT_REQ_PID",
    "USSC_RELEASE_IND_PID",
};
// Entry 5 is a joined pair: DALE_UNITDATA_REQ_PID alone gives -1, the full text with comma and
// space gives 5. The row has ten numbers although it mentions eleven names.
constexpr const char *kRow146[] = {
    "DALE_LEVEL_CNF_PID",
    "DALE_DISPLAY_IND_PID",
    "DALE_LINK_CNF_PID",
    "DALE_SELECT_CNF_PID",
    "DALE_BURST_CNF_PID",
    "DALE_UNITDATA_REQ_PID, DALE_UNITDATA_REQ_ALT_PID",
    "DALE_CHARGE_REQ_PID",
    "DALE_POWER_REQ_PID",
    "DALE_SCAN_CNF_PID",
    "DALE_QUERY_CNF_PID",
};
// RRSE_SUSPEND_CNF_PID is 0 and RRSE_SUSPEND_REQ_PID is 5; RRSE_SYNC_IND_PID is 4 and
// RRSE_SYNC_CNF_PID is 14; RRSE_RELEASE_IND_PID is 8 and RRSE_RELEASE_CNF_PID is 18.
constexpr const char *kRow147[] = {
    "RRSE_SUSPEND_CNF_PID",
    "RRSE_ALERT_REQ_PID",
    "RRSE_SCAN_REQ_PID",
    "RRSE_CIPHER_REQ_PID",
    "RRSE_SYNC_IND_PID",
    "RRSE_SUSPEND_REQ_PID",
    "RRSE_KEYPRESS_RSP_PID",
    "RRSE_DETACH_CNF_PID",
    "RRSE_RELEASE_IND_PID",
    "RRSE_ATTACH_RSP_PID",
    "RRSE_SPOT_CNF_PID",
    "RRSE_DISPLAY_RSP_PID",
    "RRSE_RESUME_IND_PID",
    "RRSE_CALIBRATE_RSP_PID",
    "RRSE_SYNC_CNF_PID",
    "RRSE_CLOSE_REQ_PID",
    "RRSE_STOP_REQ_PID",
    "RRSE_READ_CNF_PID",
    "RRSE_RELEASE_CNF_PID",
    "RRSE_START_IND_PID",
    "RRSE_GAIN_REQ_PID",
};
// DARR_SUSPEND_IND_PID is 0 here, whereas the suspend names of row 147 have the RRSE_ prefix: the
// interface has to be chosen before the primitive.
constexpr const char *kRow148[] = {
    "DARR_SUSPEND_IND_PID",
    "DARR_ATTACH_RSP_PID",
    "DARR_CIPHER_REQ_PID",
    "DARR_GAIN_CNF_PID",
    "DARR_ABORT_CNF_PID",
    "DARR_LINK_CNF_PID",
    "DARR_MODIFY_REQ_PID",
    "DARR_DISPLAY_IND_PID",
};
// DTSY_PROGRESS_REQ_PID is 3 and DTSY_PROGRESS_RSP_PID is 9; DTSY_OPEN_RSP_PID is 5 and
// DTSY_OPEN_CNF_PID is 13; DTSY_CIPHER_CNF_PID is 8 and DTSY_CIPHER_RSP_PID is 15.
constexpr const char *kRow149[] = {
    "DTSY_SYNC_REQ_PID",
    "DTSY_CHARGE_REQ_PID",
    "DTSY_LEVEL_IND_PID",
    "DTSY_PROGRESS_REQ_PID",
    "DTSY_TRACK_REQ_PID",
    "DTSY_OPEN_RSP_PID",
    "DTSY_SLOT_CNF_PID",
    "DTSY_SPOT_RSP_PID",
    "DTSY_CIPHER_CNF_PID",
    "DTSY_PROGRESS_RSP_PID",
    "DTSY_RELEASE_CNF_PID",
    "DTSY_TUNE_IND_PID",
    "DTSY_CHANNEL_IND_PID",
    "DTSY_OPEN_CNF_PID",
    "DTSY_QUALITY_CNF_PID",
    "DTSY_CIPHER_RSP_PID",
};
// This row uses _PID endings while its reverse, row 113, uses _ID, so a name can't be turned from
// one row to the other by exchanging the prefix alone.
constexpr const char *kRow151[] = {
    "PWAU_CAMP_RSP_PID",
    "PWAU_TRACK_REQ_PID",
    "PWAU_UNITDATA_IND_PID",
    "PWAU_STOP_CNF_PID",
    "PWAU_IDENTITY_CNF_PID",
    "PWAU_GAIN_CNF_PID",
};
// PHMM_MEAS_REPORT_IND_PID is 1 and its REQ form 10; PHMM_ESTABLISH_CNF_PID is 5 and its REQ form
// 16; PHMM_STOP_REQ_PID is 15 and its RSP form 19, the last number.
constexpr const char *kRow153[] = {
    "PHMM_HANDOVER_RSP_PID",
    "PHMM_MEAS_REPORT_IND_PID",
    "PHMM_RESET_IND_PID",
    "PHMM_AUTH_IND_PID",
    "PHMM_REGISTER_REQ_PID",
    "PHMM_ESTABLISH_CNF_PID",
    "PHMM_VERSION_RSP_PID",
    "PHMM_CIPHER_CNF_PID",
    "PHMM_SETUP_REQ_PID",
    "PHMM_RESUME_RSP_PID",
    "PHMM_MEAS_REPORT_REQ_PID",
    "PHMM_PAGE_CNF_PID",
    "PHMM_ABORT_IND_PID",
    "PHMM_TONE_CNF_PID",
    "PHMM_BEAM_CNF_PID",
    "PHMM_STOP_REQ_PID",
    "PHMM_ESTABLISH_REQ_PID",
    "PHMM_DATA_IND_PID",
    "PHMM_DEREGISTER_RSP_PID",
    "PHMM_STOP_RSP_PID",
};
// NVAN_LEVEL_RSP_PID is 8 and NVAN_LEVEL_IND_PID is 16. NVAN_CONNECT_CNF_PID at 13 and
// NVAN_DISCONNECT_IND_PID at 15 are unrelated strings to strcmp.
constexpr const char *kRow154[] = {
    "NVAN_LINK_RSP_PID",
    "NVAN_IDENTITY_IND_PID",
    "NVAN_PROGRESS_REQ_PID",
    "NVAN_SUSPEND_RSP_PID",
    "NVAN_ACTIVATE_IND_PID",
    "NVAN_ACQUIRE_REQ_PID",
    "NVAN_DETACH_RSP_PID",
    "NVAN_CALIBRATE_REQ_PID",
    "NVAN_LEVEL_RSP_PID",
    "NVAN_ABORT_REQ_PID",
    "NVAN_ESTABLISH_RSP_PID",
    "NVAN_CIPHER_REQ_PID",
    "NVAN_SELECT_RSP_PID",
    "NVAN_CONNECT_CNF_PID",
    "NVAN_FREQ_RSP_PID",
    "NVAN_DISCONNECT_IND_PID",
    "NVAN_LEVEL_IND_PID",
    "NVAN_REGISTER_CNF_PID",
    "NVAN_QUALITY_REQ_PID",
};
// Eleven _ID names, 0 to 10. CFCC_REGISTER_ID is 1 and CFCC_RESUME_ID is 10; lower-case spellings
// are not found.
constexpr const char *kRow156[] = {
    "CFCC_ACQUIRE_ID",
    "CFCC_REGISTER_ID",
    "CFCC_STATUS_ID",
    "CFCC_ESTABLISH_ID",
    "CFCC_DEACTIVATE_ID",
    "CFCC_ERASE_ID",
    "CFCC_SYNC_ID",
    "CFCC_DISCONNECT_ID",
    "CFCC_STOP_ID",
    "CFCC_PROGRESS_ID",
    "CFCC_RESUME_ID",
};
// MIGP_RELEASE_IND_PID is 1 and MIGP_RELEASE_CNF_PID is 5. The obsolete row 157 before this one
// has no list but keeps its number.
constexpr const char *kRow158[] = {
    "MIGP_LOCATION_RSP_PID",
    "MIGP_RELEASE_IND_PID",
    "MIGP_RESUME_CNF_PID",
    "MIGP_TUNE_CNF_PID",
    "MIGP_RESET_RSP_PID",
    "MIGP_RELEASE_CNF_PID",
    "MIGP_DATA_CNF_PID",
    "MIGP_ALERT_IND_PID",
};
// Six names, so SSAC_START_RSP_PID is 5 and 6 is already outside the array.
constexpr const char *kRow160[] = {
    "SSAC_RESET_REQ_PID",
    "SSAC_BEAM_IND_PID",
    "SSAC_ERROR_RSP_PID",
    "SSAC_PAGE_IND_PID",
    "SSAC_TONE_REQ_PID",
    "SSAC_START_RSP_PID",
};
// Rows 161 and 162 are obsolete and have no lists. RGLO_SETUP_CNF_PID is 0 and RGLO_POWER_RSP_PID
// is 4.
constexpr const char *kRow163[] = {
    "RGLO_SETUP_CNF_PID",
    "RGLO_FRAME_RSP_PID",
    "RGLO_REGISTER_IND_PID",
    "RGLO_ESTABLISH_CNF_PID",
    "RGLO_POWER_RSP_PID",
};
// Rows 164 to 167 have no lists, and only row 166 of them is marked OBS:. The seventeen _ID names
// here end with RRPW_ALERT_ID at 16.
constexpr const char *kRow168[] = {
    "RRPW_CALIBRATE_ID",
    "RRPW_BURST_ID",
    "RRPW_SELECT_ID",
    "RRPW_ACQUIRE_ID",
    "RRPW_FREQ_ID",
    "RRPW_FRAME_ID",
    "RRPW_MUTE_ID",
    "RRPW_BEAM_ID",
    "RRPW_DISCONNECT_ID",
    "RRPW_VERSION_ID",
    "RRPW_DETACH_ID",
    "RRPW_SETUP_ID",
    "RRPW_ABORT_ID",
    "RRPW_DATA_ID",
    "RRPW_SUSPEND_ID",
    "RRPW_ACTIVATE_ID",
    "RRPW_ALERT_ID",
};
// FXPP_QUALITY_RSP_PID and FXPP_QUALITY_IND_PID are neighbours at 1 and 2; FXPP_ABORT_IND_PID is 3
// and FXPP_ABORT_RSP_PID is 6.
constexpr const char *kRow169[] = {
    "FXPP_FREQ_CNF_PID",
    "FXPP_QUALITY_RSP_PID",
    "FXPP_QUALITY_IND_PID",
    "FXPP_ABORT_IND_PID",
    "FXPP_OPEN_IND_PID",
    "FXPP_STOP_REQ_PID",
    "FXPP_ABORT_RSP_PID",
    "FXPP_TEST_RSP_PID",
    "FXPP_ACQUIRE_REQ_PID",
    "FXPP_CONFIG_RSP_PID",
    "FXPP_CAMP_IND_PID",
    "FXPP_FRAME_IND_PID",
    "FXPP_PAGE_IND_PID",
};
// Three responses are followed by one indication: RGSI_STATUS_IND_PID is 3, and
// RGSI_STATUS_RSP_PID is not in the list and gives -1.
constexpr const char *kRow170[] = {
    "RGSI_ACQUIRE_RSP_PID",
    "RGSI_ERROR_RSP_PID",
    "RGSI_TIMEOUT_RSP_PID",
    "RGSI_STATUS_IND_PID",
};
// Two confirmations, UALO_ALERT_CNF_PID at 0 and UALO_POWER_CNF_PID at 1; the shared ending
// doesn't matter, as the stems differ.
constexpr const char *kRow171[] = {
    "UALO_ALERT_CNF_PID",
    "UALO_POWER_CNF_PID",
};
// LOTM_VERSION_CNF_PID is 9 and LOTM_VERSION_REQ_PID is 18. The row has 23 names, so
// LOTM_READ_REQ_PID is 22.
constexpr const char *kRow172[] = {
    "LOTM_QUALITY_CNF_PID",
    "LOTM_SUSPEND_RSP_PID",
    "LOTM_STOP_IND_PID",
    "LOTM_ESTABLISH_IND_PID",
    "LOTM_MODIFY_CNF_PID",
    "LOTM_BURST_IND_PID",
    "LOTM_CALIBRATE_REQ_PID",
    "LOTM_ACTIVATE_CNF_PID",
    "LOTM_TONE_CNF_PID",
    "LOTM_VERSION_CNF_PID",
    "LOTM_CHARGE_REQ_PID",
    "LOTM_FRAME_IND_PID",
    "LOTM_REGISTER_REQ_PID",
    "LOTM_ERROR_REQ_PID",
    "LOTM_LINK_RSP_PID",
    "LOTM_ACQUIRE_REQ_PID",
    "LOTM_MEAS_REPORT_REQ_PID",
    "LOTM_HANDOVER_CNF_PID",
    "LOTM_VERSION_REQ_PID",
    "LOTM_TIMEOUT_RSP_PID",
    "LOTM_RELEASE_REQ_PID",
    "LOTM_RESET_CNF_PID",
    "LOTM_READ_REQ_PID",
};
// ALPP_POWER_REQ_PID is 5 and ALPP_POWER_CNF_PID is 18. This list has the same length as the one
// before it, so exchanging the two pointers in the table would go unnoticed by the counts.
constexpr const char *kRow173[] = {
    "ALPP_MUTE_IND_PID",
    "ALPP_QUALITY_CNF_PID",
    "ALPP_TRACK_RSP_PID",
    "ALPP_TONE_CNF_PID",
    "ALPP_CALIBRATE_CNF_PID",
    "ALPP_POWER_REQ_PID",
    "ALPP_ERROR_CNF_PID",
    "ALPP_VERSION_RSP_PID",
    "ALPP_STATUS_IND_PID",
    "ALPP_LINK_RSP_PID",
    "ALPP_ABORT_REQ_PID",
    "ALPP_CONFIG_REQ_PID",
    "ALPP_KEYPRESS_RSP_PID",
    "ALPP_LEVEL_CNF_PID",
    "ALPP_START_REQ_PID",
    "ALPP_UNITDATA_IND_PID",
    "ALPP_DISPLAY_IND_PID",
    "ALPP_SPOT_RSP_PID",
    "ALPP_POWER_CNF_PID",
    "ALPP_CLOSE_CNF_PID",
    "ALPP_RESET_REQ_PID",
    "ALPP_SETUP_REQ_PID",
    "ALPP_RESUME_REQ_PID",
};
// NVGP_DISCONNECT_RSP_PID is 3 and NVGP_DISCONNECT_REQ_PID is 10; the response has the lower
// number.
constexpr const char *kRow175[] = {
    "NVGP_POWER_CNF_PID",
    "NVGP_SCAN_IND_PID",
    "NVGP_STOP_IND_PID",
    "NVGP_DISCONNECT_RSP_PID",
    "NVGP_MEAS_REPORT_CNF_PID",
    "NVGP_CHANNEL_RSP_PID",
    "NVGP_LOCATION_IND_PID",
    "NVGP_AUTH_RSP_PID",
    "NVGP_SETUP_CNF_PID",
    "NVGP_ACTIVATE_RSP_PID",
    "NVGP_DISCONNECT_REQ_PID",
    "NVGP_PROGRESS_REQ_PID",
    "NVGP_TONE_CNF_PID",
};
// One confirmation, one response and one request, numbered 0 to 2, each under its own stem.
constexpr const char *kRow176[] = {
    "LOBC_READ_CNF_PID",
    "LOBC_TUNE_RSP_PID",
    "LOBC_DEREGISTER_REQ_PID",
};
// SMUS_DISCONNECT_RSP_PID is 2 and SMUS_DISCONNECT_IND_PID is 7. SMUS_SCAN_RSP_PID closes the ten
// names at 9.
constexpr const char *kRow177[] = {
    "SMUS_LINK_RSP_PID",
    "SMUS_STATUS_IND_PID",
    "SMUS_DISCONNECT_RSP_PID",
    "SMUS_VERSION_REQ_PID",
    "SMUS_OPEN_CNF_PID",
    "SMUS_TIMEOUT_IND_PID",
    "SMUS_POWER_CNF_PID",
    "SMUS_DISCONNECT_IND_PID",
    "SMUS_REGISTER_CNF_PID",
    "SMUS_SCAN_RSP_PID",
};
// Entry 7 joins RFSC_TONE_IND_PID with its ALT form, so neither is found alone. RFSC_TONE_REQ_PID
// at 5 is an ordinary entry and is found by its own name.
constexpr const char *kRow178[] = {
    "RFSC_START_REQ_PID",
    "RFSC_DISCONNECT_RSP_PID",
    "RFSC_REGISTER_REQ_PID",
    "RFSC_WRITE_IND_PID",
    "RFSC_GAIN_CNF_PID",
    "RFSC_TONE_REQ_PID",
    "RFSC_ESTABLISH_IND_PID",
    "RFSC_TONE_IND_PID, RFSC_TONE_IND_ALT_PID",
    "RFSC_MUTE_CNF_PID",
    "RFSC_DEACTIVATE_RSP_PID",
    "RFSC_LINK_IND_PID",
    "RFSC_UNITDATA_RSP_PID",
    "RFSC_DISPLAY_REQ_PID",
    "RFSC_CLOSE_RSP_PID",
    "RFSC_SETUP_RSP_PID",
};
// ACSC_DISCONNECT_IND_PID is 10 and ACSC_DISCONNECT_RSP_PID is 12; ACSC_DEREGISTER_IND_PID is 4
// and ACSC_REGISTER_RSP_PID is 14. The last of the 22 names is ACSC_CHANNEL_REQ_PID at 21.
constexpr const char *kRow180[] = {
    "ACSC_TONE_REQ_PID",
    "ACSC_STOP_REQ_PID",
    "ACSC_KEYPRESS_CNF_PID",
    "ACSC_QUALITY_CNF_PID",
    "ACSC_DEREGISTER_IND_PID",
    "ACSC_PROGRESS_IND_PID",
    "ACSC_WRITE_IND_PID",
    "ACSC_CALIBRATE_REQ_PID",
    "ACSC_SUSPEND_CNF_PID",
    "ACSC_ABORT_IND_PID",
    "ACSC_DISCONNECT_IND_PID",
    "ACSC_MUTE_REQ_PID",
    "ACSC_DISCONNECT_RSP_PID",
    "ACSC_BURST_IND_PID",
    "ACSC_REGISTER_RSP_PID",
    "ACSC_WAKEUP_RSP_PID",
    "ACSC_CHARGE_RSP_PID",
    "ACSC_SLOT_IND_PID",
    "ACSC_VERSION_CNF_PID",
    "ACSC_TEST_IND_PID",
    "ACSC_SYNC_RSP_PID",
    "ACSC_CHANNEL_REQ_PID",
};
// FLCC_SELECT_IND_PID is 0 and FLCC_SELECT_RSP_PID is 15; FLCC_QUALITY_RSP_PID is 3 and
// FLCC_QUALITY_REQ_PID is 14; FLCC_CLOSE_RSP_PID is 4 and FLCC_CLOSE_REQ_PID is 17.
constexpr const char *kRow181[] = {
    "FLCC_SELECT_IND_PID",
    "FLCC_CHANNEL_CNF_PID",
    "FLCC_DEREGISTER_CNF_PID",
    "FLCC_QUALITY_RSP_PID",
    "FLCC_CLOSE_RSP_PID",
    "FLCC_DATA_CNF_PID",
    "FLCC_ALERT_REQ_PID",
    "FLCC_CONNECT_IND_PID",
    "FLCC_LOCATION_CNF_PID",
    "FLCC_RELEASE_RSP_PID",
    "FLCC_QUERY_REQ_PID",
    "FLCC_MUTE_CNF_PID",
    "FLCC_SPOT_CNF_PID",
    "FLCC_ATTACH_RSP_PID",
    "FLCC_QUALITY_REQ_PID",
    "FLCC_SELECT_RSP_PID",
    "FLCC_REGISTER_IND_PID",
    "FLCC_CLOSE_REQ_PID",
};
// Entry 10 joins PHUA_SCAN_IND_PID and PHUA_SCAN_IND_ALT_PID under one number, and only the full
// text finds it. PHUA_REGISTER_RSP_PID is 7, and PHUA_REGISTER_CNF_PID closes the list at 17.
constexpr const char *kRow183[] = {
    "PHUA_DISCONNECT_REQ_PID",
    "PHUA_START_REQ_PID",
    "PHUA_CAMP_RSP_PID",
    "PHUA_ATTACH_IND_PID",
    "PHUA_DEACTIVATE_CNF_PID",
    "PHUA_QUERY_IND_PID",
    "PHUA_OPEN_REQ_PID",
    "PHUA_REGISTER_RSP_PID",
    "PHUA_DATA_IND_PID",
    "PHUA_FRAME_REQ_PID",
    "PHUA_SCAN_IND_PID, PHUA_SCAN_IND_ALT_PID",
    "PHUA_DEREGISTER_CNF_PID",
    "PHUA_HANDOVER_IND_PID",
    "PHUA_ERASE_REQ_PID",
    "PHUA_CONNECT_IND_PID",
    "PHUA_TEST_IND_PID",
    "PHUA_SYNC_CNF_PID",
    "PHUA_REGISTER_CNF_PID",
};
// Fifteen _ID names, from CACF_POWER_ID at 0 to CACF_MUTE_ID at 14.
constexpr const char *kRow184[] = {
    "CACF_POWER_ID",
    "CACF_CLOSE_ID",
    "CACF_SYNC_ID",
    "CACF_SCAN_ID",
    "CACF_READ_ID",
    "CACF_CIPHER_ID",
    "CACF_HANDOVER_ID",
    "CACF_LINK_ID",
    "CACF_FRAME_ID",
    "CACF_GAIN_ID",
    "CACF_IDENTITY_ID",
    "CACF_SLEEP_ID",
    "CACF_DEACTIVATE_ID",
    "CACF_CHANNEL_ID",
    "CACF_MUTE_ID",
};
// Rows 185 and 186 have no lists. PGTM_REGISTER_REQ_PID is the last of fourteen names, at 13.
constexpr const char *kRow187[] = {
    "PGTM_TIMEOUT_IND_PID",
    "PGTM_DETACH_CNF_PID",
    "PGTM_LOCATION_REQ_PID",
    "PGTM_RESET_CNF_PID",
    "PGTM_CONFIG_RSP_PID",
    "PGTM_QUERY_CNF_PID",
    "PGTM_WAKEUP_IND_PID",
    "PGTM_SELECT_RSP_PID",
    "PGTM_LINK_RSP_PID",
    "PGTM_ACTIVATE_CNF_PID",
    "PGTM_CHANNEL_CNF_PID",
    "PGTM_SLOT_CNF_PID",
    "PGTM_DISPLAY_REQ_PID",
    "PGTM_REGISTER_REQ_PID",
};
// DTSM_CONNECT_IND_PID is 4 and DTSM_DISCONNECT_REQ_PID is 9; a search for DTSM_CONNECT_REQ_PID
// matches neither and gives -1.
constexpr const char *kRow189[] = {
    "DTSM_BURST_IND_PID",
    "DTSM_ATTACH_REQ_PID",
    "DTSM_TONE_CNF_PID",
    "DTSM_CIPHER_REQ_PID",
    "DTSM_CONNECT_IND_PID",
    "DTSM_ABORT_REQ_PID",
    "DTSM_DETACH_RSP_PID",
    "DTSM_POWER_REQ_PID",
    "DTSM_VERSION_REQ_PID",
    "DTSM_DISCONNECT_REQ_PID",
    "DTSM_MUTE_IND_PID",
};
// Rows 190 to 192 have no lists. The three names here are numbered 0 to 2.
constexpr const char *kRow193[] = {
    "USSS_ESTABLISH_CNF_PID",
    "USSS_CONNECT_RSP_PID",
    "USSS_CHARGE_RSP_PID",
};
// SSSE_UNITDATA_REQ_PID is 0 and SSSE_QUALITY_IND_PID is 5; the last three names are all
// indications and differ only in the stem.
constexpr const char *kRow196[] = {
    "SSSE_UNITDATA_REQ_PID",
    "SSSE_PAGE_REQ_PID",
    "SSSE_LOCATION_RSP_PID",
    "SSSE_FREQ_IND_PID",
    "SSSE_TEST_IND_PID",
    "SSSE_QUALITY_IND_PID",
};
// DTCA_BEAM_RSP_PID is 3 and DTCA_BEAM_CNF_PID is 5, with DTCA_SETUP_RSP_PID between them.
constexpr const char *kRow198[] = {
    "DTCA_SCAN_REQ_PID",
    "DTCA_SUSPEND_RSP_PID",
    "DTCA_CHANNEL_CNF_PID",
    "DTCA_BEAM_RSP_PID",
    "DTCA_SETUP_RSP_PID",
    "DTCA_BEAM_CNF_PID",
    "DTCA_DEACTIVATE_REQ_PID",
    "DTCA_HANDOVER_RSP_PID",
};
// The reverse of row 121, with SMPH_ in place of PHSM_. SMPH_GAIN_RSP_PID is the last name, at 8.
constexpr const char *kRow200[] = {
    "SMPH_RESET_IND_PID",
    "SMPH_DETACH_REQ_PID",
    "SMPH_LEVEL_CNF_PID",
    "SMPH_ATTACH_CNF_PID",
    "SMPH_MEAS_REPORT_CNF_PID",
    "SMPH_TONE_IND_PID",
    "SMPH_CAMP_REQ_PID",
    "SMPH_ESTABLISH_CNF_PID",
    "SMPH_GAIN_RSP_PID",
};
// The last of the lists with plain _ID endings; POMI_SYNC_ID is 3.
constexpr const char *kRow202[] = {
    "POMI_BURST_ID",
    "POMI_OPEN_ID",
    "POMI_ESTABLISH_ID",
    "POMI_SYNC_ID",
};
// Seven names, 0 to 6. ANLO_CLOSE_CNF_PID is 5, and no request for it stands in this row.
constexpr const char *kRow203[] = {
    "ANLO_ATTACH_IND_PID",
    "ANLO_QUALITY_REQ_PID",
    "ANLO_WRITE_RSP_PID",
    "ANLO_BEAM_CNF_PID",
    "ANLO_OPEN_REQ_PID",
    "ANLO_CLOSE_CNF_PID",
    "ANLO_CHARGE_RSP_PID",
};
// Row 204 is obsolete and has no list. UAPB_PROGRESS_IND_PID is 5, the highest of six numbers.
constexpr const char *kRow205[] = {
    "UAPB_BEAM_REQ_PID",
    "UAPB_SPOT_CNF_PID",
    "UAPB_TIMEOUT_CNF_PID",
    "UAPB_KEYPRESS_CNF_PID",
    "UAPB_ATTACH_RSP_PID",
    "UAPB_PROGRESS_IND_PID",
};
// Rows 206 and 207 have no lists. AURR_SLOT_IND_PID is the last of fifteen names, at 14.
constexpr const char *kRow208[] = {
    "AURR_LINK_IND_PID",
    "AURR_IDENTITY_IND_PID",
    "AURR_RESUME_REQ_PID",
    "AURR_CALIBRATE_CNF_PID",
    "AURR_CAMP_REQ_PID",
    "AURR_CLOSE_CNF_PID",
    "AURR_SELECT_RSP_PID",
    "AURR_DISCONNECT_CNF_PID",
    "AURR_SCAN_CNF_PID",
    "AURR_ESTABLISH_CNF_PID",
    "AURR_VERSION_CNF_PID",
    "AURR_CIPHER_IND_PID",
    "AURR_MUTE_REQ_PID",
    "AURR_LEVEL_REQ_PID",
    "AURR_SLOT_IND_PID",
};
// A single name, so 0 is the only primitive number of row 209.
constexpr const char *kRow209[] = {
    "POGP_CAMP_IND_PID",
};
// CCRG_WRITE_CNF_PID is 3 and CCRG_WRITE_IND_PID is 12; CCRG_IDENTITY_RSP_PID is 4 and
// CCRG_IDENTITY_REQ_PID is 15; CCRG_TONE_IND_PID is 5 and CCRG_TONE_CNF_PID is 17.
constexpr const char *kRow210[] = {
    "CCRG_BURST_RSP_PID",
    "CCRG_DISCONNECT_REQ_PID",
    "CCRG_UNITDATA_IND_PID",
    "CCRG_WRITE_CNF_PID",
    "CCRG_IDENTITY_RSP_PID",
    "CCRG_TONE_IND_PID",
    "CCRG_QUALITY_RSP_PID",
    "CCRG_KEYPRESS_IND_PID",
    "CCRG_SLOT_IND_PID",
    "CCRG_AUTH_IND_PID",
    "CCRG_MODIFY_CNF_PID",
    "CCRG_TIMEOUT_RSP_PID",
    "CCRG_WRITE_IND_PID",
    "CCRG_TUNE_IND_PID",
    "CCRG_FRAME_IND_PID",
    "CCRG_IDENTITY_REQ_PID",
    "CCRG_ERROR_CNF_PID",
    "CCRG_TONE_CNF_PID",
    "CCRG_RELEASE_IND_PID",
    "CCRG_HANDOVER_CNF_PID",
    "CCRG_DETACH_REQ_PID",
};
// The last list: rows 211 to 213 before it and 215 and 216 after it have none. RRCC_DETACH_IND_PID
// is 10, the highest of eleven numbers.
constexpr const char *kRow214[] = {
    "RRCC_MODIFY_REQ_PID",
    "RRCC_ACQUIRE_IND_PID",
    "RRCC_STATUS_RSP_PID",
    "RRCC_OPEN_REQ_PID",
    "RRCC_GAIN_REQ_PID",
    "RRCC_SLEEP_RSP_PID",
    "RRCC_DISCONNECT_REQ_PID",
    "RRCC_ATTACH_IND_PID",
    "RRCC_ALERT_IND_PID",
    "RRCC_CALIBRATE_IND_PID",
    "RRCC_DETACH_IND_PID",
};

}  // namespace

// The declaration in the header gives this const array external linkage, so that include must
// stay. The bound rejects an extra row at compile time, but a deleted row would leave a null name
// at the end, which findInterface would hand to strcmp. The trailing comments repeat the row
// numbers; nothing checks them, the pointers or the counts. Rows without primitives keep their
// place so that later numbers hold. The OBS: mark is part of the name: OBS:RF_ALRT_INTER gives 2,
// RF_ALRT_INTER gives -1.
const InterfaceRow kInterfaceRows[kInterfaceCount] = {
    {"OS_TIMER_EXPIRE_INTER", kRow0, 86},  // 0
    {"OBS:NOT_USED_INTER", nullptr, 0},  // 1
    {"OBS:RF_ALRT_INTER", nullptr, 0},  // 2
    {"RR_L1T_INTER", kRow3, 5},  // 3
    {"L1T_RR_INTER", kRow4, 17},  // 4
    {"DL_MMI_INTER", nullptr, 0},  // 5
    {"SEC_DATA_INTER", kRow6, 11},  // 6
    {"L1T_LED_INTER", kRow7, 3},  // 7
    {"PAG_KEY_INTER", kRow8, 6},  // 8
    {"LOC_POS_INTER", kRow9, 3},  // 9
    {"PPP_ACC_INTER", nullptr, 0},  // 10
    {"OBS:NVM_SYN_INTER", nullptr, 0},  // 11
    {"FAX_VOC_INTER", kRow12, 5},  // 12
    {"VOC_RF_INTER", nullptr, 0},  // 13
    {"OBS:REG_NVM_INTER", nullptr, 0},  // 14
    {"PWR_VOC_INTER", kRow15, 16},  // 15
    {"ALRT_DATA_INTER", kRow16, 24},  // 16
    {"GPS_L1T_INTER", kRow17, 19},  // 17
    {"OBS:DL_MM_INTER", nullptr, 0},  // 18
    {"UART_REG_INTER", kRow19, 11},  // 19
    {"OBS:POS_DL_INTER", nullptr, 0},  // 20
    {"OBS:UART_TMR_INTER", nullptr, 0},  // 21
    {"OBS:SCH_SIM_INTER", nullptr, 0},  // 22
    {"LCD_CAL_INTER", nullptr, 0},  // 23
    {"MMI_RF_INTER", kRow24, 20},  // 24
    {"OBS:AUD_NVM_INTER", nullptr, 0},  // 25
    {"VOC_L1T_INTER", kRow26, 7},  // 26
    {"OBS:DATA_UART_INTER", nullptr, 0},  // 27
    {"CFG_UART_INTER", nullptr, 0},  // 28
    {"USB_TMR_INTER", kRow29, 22},  // 29
    {"USB_L1T_INTER", kRow30, 4},  // 30
    {"RR_CFG_INTER", nullptr, 0},  // 31
    {"RF_FLASH_INTER", kRow32, 18},  // 32
    {"TPI_FAX_INTER", kRow33, 23},  // 33
    {"SMS_ACC_INTER", kRow34, 24},  // 34
    {"ACC_L1T_INTER", kRow35, 13},  // 35
    {"DATA_BCCH_INTER", kRow36, 10},  // 36
    {"OBS:BAT_DTMF_INTER", nullptr, 0},  // 37
    {"OBS:SCH_SYN_INTER", nullptr, 0},  // 38
    {"BCCH_BAT_INTER", kRow39, 2},  // 39
    {"OBS:PWR_BAT_INTER", nullptr, 0},  // 40
    {"OBS:DATA_TPI_INTER", nullptr, 0},  // 41
    {"ANT_SIM_INTER", kRow42, 15},  // 42
    {"OBS:SYN_DATA_INTER", nullptr, 0},  // 43
    {"OBS:ALRT_PWR_INTER", nullptr, 0},  // 44
    {"L1T_SS_INTER", kRow45, 4},  // 45
    {"OBS:L1T_BAT_INTER", nullptr, 0},  // 46
    {"OS_DLOG_INTER", kRow47, 7},  // 47
    {"GSM_TIMER_INTER", kRow48, 208},  // 48
    {"CAL_SCH_INTER", nullptr, 0},  // 49
    {"SS_DATA_INTER", kRow50, 22},  // 50
    {"DTMF_BCCH_INTER", kRow51, 15},  // 51
    {"SEC_PWR_INTER", kRow52, 10},  // 52
    {"BAT_SIM_INTER", kRow53, 2},  // 53
    {"LCD_ANT_INTER", kRow54, 4},  // 54
    {"BCCH_ALRT_INTER", kRow55, 25},  // 55
    {"PAG_FLASH_INTER", kRow56, 5},  // 56
    {"NVM_CFG_INTER", nullptr, 0},  // 57
    {"SMS_LED_INTER", nullptr, 0},  // 58
    {"SYN_ANT_INTER", nullptr, 0},  // 59
    {"DL_BCCH_INTER", kRow60, 7},  // 60
    {"RF_LCD_INTER", kRow61, 8},  // 61
    {"BAT_VOC_INTER", kRow62, 18},  // 62
    {"BCCH_ANT_INTER", nullptr, 0},  // 63
    {"RF_GPS_INTER", nullptr, 0},  // 64
    {"FAX_LED_INTER", nullptr, 0},  // 65
    {"SS_REG_INTER", nullptr, 0},  // 66
    {"KEY_L1T_INTER", kRow67, 13},  // 67
    {"USB_MM_INTER", kRow68, 24},  // 68
    {"LED_LOC_INTER", kRow69, 7},  // 69
    {"UART_CAL_INTER", kRow70, 14},  // 70
    {"ANT_DATA_INTER", kRow71, 24},  // 71
    {"SS_SYN_INTER", nullptr, 0},  // 72
    {"SCH_MMI_INTER", kRow73, 15},  // 73
    {"UART_DTMF_INTER", kRow74, 5},  // 74
    {"PWR_LCD_INTER", kRow75, 19},  // 75
    {"DTMF_GPS_INTER", nullptr, 0},  // 76
    {"PB_MMI_INTER", kRow77, 8},  // 77
    {"OBS:RR_NVM_INTER", nullptr, 0},  // 78
    {"DL_USB_INTER", nullptr, 0},  // 79
    {"PB_PAG_INTER", nullptr, 0},  // 80
    {"SMS_PAG_INTER", kRow81, 25},  // 81
    {"BCCH_USB_INTER", kRow82, 5},  // 82
    {"FAX_USB_INTER", kRow83, 15},  // 83
    {"VOC_DTMF_INTER", kRow84, 24},  // 84
    {"USB_SYN_INTER", kRow85, 15},  // 85
    {"LCD_ALRT_INTER", kRow86, 2},  // 86
    {"FLASH_UART_INTER", kRow87, 4},  // 87
    {"CAL_SYN_INTER", kRow88, 15},  // 88
    {"PWR_SS_INTER", kRow89, 11},  // 89
    {"VOC_UART_INTER", kRow90, 2},  // 90
    {"FLASH_TPI_INTER", kRow91, 16},  // 91
    {"OBS:VOC_RR_INTER", nullptr, 0},  // 92
    {"RF_SS_INTER", nullptr, 0},  // 93
    {"SMS_CC_INTER", nullptr, 0},  // 94
    {"CC_FAX_INTER", kRow95, 5},  // 95
    {"RF_BAT_INTER", kRow96, 11},  // 96
    {"RR_GPS_INTER", kRow97, 13},  // 97
    {"LOC_LED_INTER", nullptr, 0},  // 98
    {"POS_LCD_INTER", kRow99, 7},  // 99
    {"BAT_FLASH_INTER", kRow100, 20},  // 100
    {"PPP_CAL_INTER", kRow101, 3},  // 101
    {"MM_AUD_INTER", kRow102, 14},  // 102
    {"LED_RR_INTER", kRow103, 20},  // 103
    {"OBS:TPI_CAL_INTER", nullptr, 0},  // 104
    {"USB_LED_INTER", nullptr, 0},  // 105
    {"VOC_SYN_INTER", kRow106, 12},  // 106
    {"RF_PPP_INTER", nullptr, 0},  // 107
    {"MMI_NVM_INTER", kRow108, 19},  // 108
    {"SIM_SEC_INTER", kRow109, 10},  // 109
    {"DTMF_KEY_INTER", nullptr, 0},  // 110
    {"ACC_REG_INTER", kRow111, 9},  // 111
    {"SCH_REG_INTER", kRow112, 10},  // 112
    {"AUD_PWR_INTER", kRow113, 5},  // 113
    {"OBS:SCH_L1T_INTER", nullptr, 0},  // 114
    {"PAG_DATA_INTER", kRow115, 24},  // 115
    {"GPS_TMR_INTER", nullptr, 0},  // 116
    {"SYN_TMR_INTER", kRow117, 15},  // 117
    {"OBS:BCCH_DL_INTER", nullptr, 0},  // 118
    {"ANT_CFG_INTER", kRow119, 15},  // 119
    {"TMR_BCCH_INTER", nullptr, 0},  // 120
    {"L1T_SMS_INTER", kRow121, 4},  // 121
    {"BAT_LCD_INTER", nullptr, 0},  // 122
    {"PB_CC_INTER", kRow123, 1},  // 123
    {"L1T_SCH_INTER", nullptr, 0},  // 124
    {"TMR_SEC_INTER", kRow125, 13},  // 125
    {"OBS:DL_LCD_INTER", nullptr, 0},  // 126
    {"TMR_PWR_INTER", kRow127, 12},  // 127
    {"GPS_SMS_INTER", nullptr, 0},  // 128
    {"POS_VOC_INTER", nullptr, 0},  // 129
    {"VOC_BCCH_INTER", kRow130, 8},  // 130
    {"ALRT_KEY_INTER", kRow131, 8},  // 131
    {"CAL_SMS_INTER", kRow132, 15},  // 132
    {"OBS:SYN_FLASH_INTER", nullptr, 0},  // 133
    {"TPI_LOC_INTER", nullptr, 0},  // 134
    {"ALRT_UART_INTER", nullptr, 0},  // 135
    {"L1T_POS_INTER", kRow136, 17},  // 136
    {"SEC_BAT_INTER", kRow137, 7},  // 137
    {"BAT_ACC_INTER", kRow138, 17},  // 138
    {"ANT_NVM_INTER", kRow139, 21},  // 139
    {"USB_LOC_INTER", kRow140, 10},  // 140
    {"MMI_CAL_INTER", kRow141, 22},  // 141
    {"USB_SCH_INTER", kRow142, 15},  // 142
    {"AUD_DTMF_INTER", nullptr, 0},  // 143
    {"BAT_PAG_INTER", nullptr, 0},  // 144
    {"KEY_ANT_INTER", nullptr, 0},  // 145
    {"DATA_LED_INTER", kRow146, 10},  // 146
    {"RR_SEC_INTER", kRow147, 21},  // 147
    {"DATA_RR_INTER", kRow148, 8},  // 148
    {"DTMF_SYN_INTER", kRow149, 16},  // 149
    {"VOC_FAX_INTER", nullptr, 0},  // 150
    {"PWR_AUD_INTER", kRow151, 6},  // 151
    {"FAX_DTMF_INTER", nullptr, 0},  // 152
    {"L1T_MM_INTER", kRow153, 20},  // 153
    {"NVM_ANT_INTER", kRow154, 19},  // 154
    {"TPI_GPS_INTER", nullptr, 0},  // 155
    {"CFG_CC_INTER", kRow156, 11},  // 156
    {"OBS:MM_BCCH_INTER", nullptr, 0},  // 157
    {"MMI_GPS_INTER", kRow158, 8},  // 158
    {"ALRT_BCCH_INTER", nullptr, 0},  // 159
    {"SS_ACC_INTER", kRow160, 6},  // 160
    {"OBS:BCCH_SYN_INTER", nullptr, 0},  // 161
    {"OBS:TPI_AUD_INTER", nullptr, 0},  // 162
    {"REG_LOC_INTER", kRow163, 5},  // 163
    {"DL_VOC_INTER", nullptr, 0},  // 164
    {"GPS_SS_INTER", nullptr, 0},  // 165
    {"OBS:AUD_SMS_INTER", nullptr, 0},  // 166
    {"BAT_SMS_INTER", nullptr, 0},  // 167
    {"RR_PWR_INTER", kRow168, 17},  // 168
    {"FAX_PPP_INTER", kRow169, 13},  // 169
    {"REG_SIM_INTER", kRow170, 4},  // 170
    {"UART_LOC_INTER", kRow171, 2},  // 171
    {"LOC_TMR_INTER", kRow172, 23},  // 172
    {"ALRT_PPP_INTER", kRow173, 23},  // 173
    {"OBS:ALRT_VOC_INTER", nullptr, 0},  // 174
    {"NVM_GPS_INTER", kRow175, 13},  // 175
    {"LOC_BCCH_INTER", kRow176, 3},  // 176
    {"SMS_USB_INTER", kRow177, 10},  // 177
    {"RF_SCH_INTER", kRow178, 15},  // 178
    {"SCH_KEY_INTER", nullptr, 0},  // 179
    {"ACC_SCH_INTER", kRow180, 22},  // 180
    {"FLASH_CC_INTER", kRow181, 18},  // 181
    {"DATA_MMI_INTER", nullptr, 0},  // 182
    {"L1T_UART_INTER", kRow183, 18},  // 183
    {"CAL_CFG_INTER", kRow184, 15},  // 184
    {"CFG_FLASH_INTER", nullptr, 0},  // 185
    {"PB_ANT_INTER", nullptr, 0},  // 186
    {"PAG_TMR_INTER", kRow187, 14},  // 187
    {"PAG_UART_INTER", nullptr, 0},  // 188
    {"DTMF_SMS_INTER", kRow189, 11},  // 189
    {"OBS:LOC_MM_INTER", nullptr, 0},  // 190
    {"SCH_PWR_INTER", nullptr, 0},  // 191
    {"RR_SYN_INTER", nullptr, 0},  // 192
    {"USB_SS_INTER", kRow193, 3},  // 193
    {"REG_MMI_INTER", nullptr, 0},  // 194
    {"OBS:LOC_UART_INTER", nullptr, 0},  // 195
    {"SS_SEC_INTER", kRow196, 6},  // 196
    {"OBS:TPI_SEC_INTER", nullptr, 0},  // 197
    {"DTMF_CAL_INTER", kRow198, 8},  // 198
    {"VOC_REG_INTER", nullptr, 0},  // 199
    {"SMS_L1T_INTER", kRow200, 9},  // 200
    {"OBS:BCCH_PB_INTER", nullptr, 0},  // 201
    {"POS_MMI_INTER", kRow202, 4},  // 202
    {"ANT_LOC_INTER", kRow203, 7},  // 203
    {"OBS:L1T_PWR_INTER", nullptr, 0},  // 204
    {"UART_PB_INTER", kRow205, 6},  // 205
    {"SMS_DTMF_INTER", nullptr, 0},  // 206
    {"DL_TMR_INTER", nullptr, 0},  // 207
    {"AUD_RR_INTER", kRow208, 15},  // 208
    {"POS_GPS_INTER", kRow209, 1},  // 209
    {"CC_REG_INTER", kRow210, 21},  // 210
    {"SIM_DTMF_INTER", nullptr, 0},  // 211
    {"SYN_UART_INTER", nullptr, 0},  // 212
    {"SIM_UART_INTER", nullptr, 0},  // 213
    {"RR_CC_INTER", kRow214, 11},  // 214
    {"OBS:FAX_ANT_INTER", nullptr, 0},  // 215
    {"NVM_TPI_INTER", nullptr, 0},  // 216
};

}  // namespace tarvik::osmsg
