-- The Quorva database: every table the program reads or writes.
-- Names are compared without regard to case; dates are ISO text (yyyy-MM-dd).
-- No key is enforced by the database: windows find rows by their natural keys.

CREATE TABLE project (
    fqm_xv_project_id TEXT,
    fqm_xv_project_name TEXT,
    fqm_xv_project_type TEXT,
    fqm_xv_project_start_date DATE,
    fqm_xv_project_end_date DATE,
    fqm_et_est_tech TEXT,
    fqm_xv_est_size REAL,
    fqm_xv_est_effort REAL,
    fqm_xv_productivity REAL,
    fqm_xv_pd_cost REAL,
    fqm_xv_cost1 TEXT,
    fqm_xv_cost2 TEXT,
    fqm_xv_cost3 TEXT,
    fqm_xv_cost4 TEXT,
    fqm_xv_cost5 TEXT,
    fqm_xv_cost6 TEXT,
    fqm_xv_cost7 TEXT,
    fqm_xv_cost8 TEXT,
    fqm_xv_cost9 TEXT,
    fqm_xv_cost10 TEXT,
    fqm_xv_qt1 REAL,
    fqm_xv_qt2 REAL,
    fqm_xv_qt3 REAL,
    fqm_xv_qt4 REAL,
    fqm_xv_qt5 REAL,
    fqm_xv_qt6 REAL,
    fqm_xv_qt7 REAL,
    fqm_xv_qt8 REAL,
    fqm_xv_qt9 REAL,
    fqm_xv_qt10 REAL,
    fqm_xv_utrt1 REAL,
    fqm_xv_utrt2 REAL,
    fqm_xv_utrt3 REAL,
    fqm_xv_utrt4 REAL,
    fqm_xv_utrt5 REAL,
    fqm_xv_utrt6 REAL,
    fqm_xv_utrt7 REAL,
    fqm_xv_utrt8 REAL,
    fqm_xv_utrt9 REAL,
    fqm_xv_utrt10 REAL
);

CREATE TABLE tqmxv_component (
    fqm_xv_recno INTEGER,
    fqm_xv_projectid TEXT,
    fqm_xv_module TEXT,
    fqm_xv_comp_desc TEXT,
    fqm_xv_comp_type TEXT,
    fqm_xv_comp_complexity TEXT,
    fqm_xv_ftrs INTEGER,
    fqm_xv_dets INTEGER
);

-- A project's components are read together on every save, list and recount; the recount counts
-- them by type and complexity from the index alone.
CREATE INDEX tqmxv_component_project
    ON tqmxv_component (fqm_xv_projectid, fqm_xv_comp_type, fqm_xv_comp_complexity);

-- A save, find or delete goes straight to the component it names; the module list reads this
-- index alone.
CREATE INDEX tqmxv_component_key
    ON tqmxv_component (fqm_xv_projectid, fqm_xv_module, fqm_xv_comp_desc);

CREATE TABLE tqmxv_VAF (
    fqm_xv_projectid TEXT,
    fqm_xv_data_comm INTEGER DEFAULT 0,
    fqm_xv_distri_data_proc INTEGER DEFAULT 0,
    fqm_xv_performance INTEGER DEFAULT 0,
    fqm_xv_config INTEGER DEFAULT 0,
    fqm_xv_trans_rate INTEGER DEFAULT 0,
    fqm_xv_old INTEGER DEFAULT 0,
    fqm_xv_eue INTEGER DEFAULT 0,
    fqm_xv_ou INTEGER DEFAULT 0,
    fqm_xv_complex_proc INTEGER DEFAULT 0,
    fqm_xv_reuse INTEGER DEFAULT 0,
    fqm_xv_inst_ease INTEGER DEFAULT 0,
    fqm_xv_ops_ease INTEGER DEFAULT 0,
    fqm_xv_multi_sites INTEGER DEFAULT 0,
    fqm_xv_facil_chng INTEGER DEFAULT 0
);

CREATE TABLE tqmxv_vaf_aid (
    fqm_xv_gsc TEXT,
    fqm_xv_desc TEXT
);

CREATE TABLE report_fp (
    projectid TEXT,
    eilow REAL,
    eiavg REAL,
    eihigh REAL,
    eolow REAL,
    eoavg REAL,
    eohigh REAL,
    eqlow REAL,
    eqavg REAL,
    eqhigh REAL,
    ilflow REAL,
    ilfavg REAL,
    ilfhigh REAL,
    eiflow REAL,
    eifavg REAL,
    eifhigh REAL,
    eitotal REAL,
    eototal REAL,
    eqtotal REAL,
    ilftotal REAL,
    eiftotal REAL,
    T_UnadjFP REAL,
    VAF_Total REAL,
    T_AdjFP REAL,
    FP_PD REAL,
    PerDays REAL
);

CREATE TABLE tqmxv_cost_items (
    fqm_xv_cst_itm_id INTEGER PRIMARY KEY AUTOINCREMENT,
    fqm_xv_cst_itm_desc TEXT,
    fqm_xv_cst_itm_utrt REAL
);

CREATE TABLE Report_costing (
    fqm_xv_project_id TEXT,
    fqm_xv_cost1 TEXT,
    fqm_xv_cost2 TEXT,
    fqm_xv_cost3 TEXT,
    fqm_xv_cost4 TEXT,
    fqm_xv_cost5 TEXT,
    fqm_xv_cost6 TEXT,
    fqm_xv_cost7 TEXT,
    fqm_xv_cost8 TEXT,
    fqm_xv_cost9 TEXT,
    fqm_xv_cost10 TEXT,
    fqm_xv_qt1 REAL,
    fqm_xv_qt2 REAL,
    fqm_xv_qt3 REAL,
    fqm_xv_qt4 REAL,
    fqm_xv_qt5 REAL,
    fqm_xv_qt6 REAL,
    fqm_xv_qt7 REAL,
    fqm_xv_qt8 REAL,
    fqm_xv_qt9 REAL,
    fqm_xv_qt10 REAL,
    fqm_xv_utrt1 REAL,
    fqm_xv_utrt2 REAL,
    fqm_xv_utrt3 REAL,
    fqm_xv_utrt4 REAL,
    fqm_xv_utrt5 REAL,
    fqm_xv_utrt6 REAL,
    fqm_xv_utrt7 REAL,
    fqm_xv_utrt8 REAL,
    fqm_xv_utrt9 REAL,
    fqm_xv_utrt10 REAL,
    fqm_xv_amt1 REAL,
    fqm_xv_amt2 REAL,
    fqm_xv_amt3 REAL,
    fqm_xv_amt4 REAL,
    fqm_xv_amt5 REAL,
    fqm_xv_amt6 REAL,
    fqm_xv_amt7 REAL,
    fqm_xv_amt8 REAL,
    fqm_xv_amt9 REAL,
    fqm_xv_amt10 REAL,
    fqm_xv_pd_cost REAL,
    fqm_xv_estime REAL,
    fqm_xv_eff_cost REAL,
    fqm_xv_tot_cost REAL
);

CREATE TABLE Tqmxv_CompanyDetails (
    fqm_xv_companyname TEXT,
    fqm_xv_address TEXT
);

CREATE TABLE tqmxv_holidays (
    fqm_xv_holiday DATE
);

CREATE TABLE schedule (
    fqm_xv_project_id TEXT,
    fqm_xv_kickoff REAL,
    fqm_xv_reqs REAL,
    fqm_xv_design REAL,
    fqm_xv_const REAL,
    fqm_xv_test REAL,
    fqm_xv_docs REAL,
    fqm_xv_trg REAL,
    fqm_xv_close REAL,
    fqm_xv_prj_stdt DATE,
    fqm_xv_anals REAL DEFAULT 0,
    fqm_xv_pgmrs REAL DEFAULT 0,
    fqm_xv_eff_pd REAL
);

CREATE TABLE tqmxv_sched_master (
    fqm_xv_task TEXT,
    fqm_xv_percentage REAL
);
