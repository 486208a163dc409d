-- Guidance texts for rating the fourteen General System Characteristics.
-- Six rows per characteristic, in the order of the degree of influence they
-- describe (0 to 5); the position of a text among the rows of its characteristic
-- is the degree stored when the user picks it.

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Data Communications', 'Pure batch processing or a stand-alone personal computer: choose 0 when the application exchanges no data over any communication link.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Data Communications', 'Batch processing with remote data entry or remote printing: choose 1 when data is either keyed in or printed at a remote point, but not both, and processing stays in batch.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Data Communications', 'Batch processing with both remote data entry and remote printing: choose 2 when input and output both travel over a link while the processing itself is still batch.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Data Communications', 'Online data collection or a teleprocessing front end to a batch process or query system: choose 3 when users work online but the core processing is batch or enquiry only.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Data Communications', 'More than a front end, using a single type of communication protocol: choose 4 when the application itself handles online transactions over one protocol.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Data Communications', 'More than a front end, using more than one type of communication protocol: choose 5 when the application must support several protocols for its online traffic.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Distributed Data Processing', 'No distribution: choose 0 when the application does not help move data or processing between components of the system.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Distributed Data Processing', 'Data prepared for the end user elsewhere: choose 1 when the application prepares data that users then process on another component, such as a spreadsheet or a personal database.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Distributed Data Processing', 'Data prepared, transferred and processed elsewhere: choose 2 when data is sent to another component and processed there by the system, not by the end user.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Distributed Data Processing', 'Online distribution in one direction: choose 3 when distributed processing and data transfer happen online and flow one way only.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Distributed Data Processing', 'Online distribution in both directions: choose 4 when distributed processing and data transfer happen online and flow both ways.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Distributed Data Processing', 'Dynamic distribution: choose 5 when each processing function runs dynamically on whichever component of the system is most suitable at the time.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Performance', 'No special performance needs: choose 0 when the users have stated no response time or throughput requirements.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Performance', 'Requirements stated but no special action: choose 1 when performance requirements were stated and reviewed, yet the design needed no special measures for them.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Performance', 'Critical at peak hours: choose 2 when response time or throughput matters during peak hours, no special processor design is needed and results are due by the next business day.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Performance', 'Critical throughout business hours: choose 3 when response time or throughput matters all day, or processing deadlines with interfacing systems are constraining.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Performance', 'Performance analysis in design: choose 4 when the stated performance requirements are strict enough to call for performance analysis tasks during design.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Performance', 'Performance tools in use: choose 5 when, beyond design analysis, performance tools must be used in design, development or installation to meet the requirements.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Heavily Used Configuration', 'No operational restrictions: choose 0 when nothing, stated or implied, limits the equipment the application runs on.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Heavily Used Configuration', 'Mild restrictions: choose 1 when some operational restrictions exist but they are looser than usual and need no special effort.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Heavily Used Configuration', 'Security or timing concerns: choose 2 when some security or timing considerations affect how the application uses its equipment.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Heavily Used Configuration', 'Specific processor needs: choose 3 when a particular part of the application has specific processor requirements.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Heavily Used Configuration', 'Constraints on the central processor: choose 4 when stated restrictions impose special constraints on the application in the central or a dedicated processor.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Heavily Used Configuration', 'Constraints on distributed components too: choose 5 when, in addition, special constraints apply to the application in the distributed components of the system.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Transaction Rate', 'No peak period: choose 0 when no peak transaction period is expected.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Transaction Rate', 'Occasional peak: choose 1 when a monthly, quarterly, seasonal or yearly peak is expected.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Transaction Rate', 'Weekly peak: choose 2 when a peak transaction period is expected every week.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Transaction Rate', 'Daily peak: choose 3 when a peak transaction period is expected every day.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Transaction Rate', 'Analysis needed in design: choose 4 when the stated transaction rates are high enough to require performance analysis tasks during design.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Transaction Rate', 'Tools needed: choose 5 when the stated transaction rates are high enough to require performance tools in design, development or installation.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Data Entry', 'All batch: choose 0 when every transaction is processed in batch mode.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Data Entry', 'Choose 1 when between 1% and 7% of the transactions are entered interactively online.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Data Entry', 'Choose 2 when between 8% and 15% of the transactions are entered interactively online.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Data Entry', 'Choose 3 when between 16% and 23% of the transactions are entered interactively online.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Data Entry', 'Choose 4 when between 24% and 30% of the transactions are entered interactively online.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Data Entry', 'Choose 5 when more than 30% of the transactions are entered interactively online.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('End-User Efficiency', 'No efficiency aids: choose 0 when the online functions offer none of the usual aids such as menus, online help, navigation keys, function keys, scrolling, pop-up windows or mouse support.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('End-User Efficiency', 'A few aids: choose 1 when the application offers one to three of the usual user efficiency aids.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('End-User Efficiency', 'Several aids: choose 2 when the application offers four or five of the usual user efficiency aids.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('End-User Efficiency', 'Six or more aids, no special requirement: choose 3 when six or more aids are offered but the users stated no particular efficiency requirements.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('End-User Efficiency', 'Six or more aids with human factors design: choose 4 when efficiency requirements call for design work to cut keystrokes, maximise defaults and use templates.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('End-User Efficiency', 'Six or more aids with proven efficiency: choose 5 when efficiency requirements call for special tools and processes to demonstrate that the objectives were met.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Update', 'No online update: choose 0 when all files are updated in batch.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Update', 'A few control files: choose 1 when one to three control files are updated online, with low volume and easy recovery.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Update', 'Many control files: choose 2 when four or more control files are updated online, with low volume and easy recovery.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Update', 'Major files online: choose 3 when the major internal logical files are updated online.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Update', 'Protected against data loss: choose 4 when, in addition, protection against data loss is essential and has been specially designed and programmed.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Online Update', 'Automated recovery: choose 5 when, in addition, high volumes make recovery costly and highly automated recovery with minimal operator intervention is built in.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Complex Processing', 'Simple processing: choose 0 when none of these apply: sensitive control or security processing, extensive logical processing, extensive mathematical processing, much exception handling, multiple input/output possibilities.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Complex Processing', 'Choose 1 when exactly one of the five kinds of complex processing (control or security, logic, mathematics, exception handling, multiple input/output media) applies.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Complex Processing', 'Choose 2 when two of the five kinds of complex processing apply.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Complex Processing', 'Choose 3 when three of the five kinds of complex processing apply.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Complex Processing', 'Choose 4 when four of the five kinds of complex processing apply.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Complex Processing', 'Choose 5 when all five kinds of complex processing apply.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Reusability', 'No reuse: choose 0 when the application contains no reusable code.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Reusability', 'Internal reuse: choose 1 when reusable code is used within the application itself.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Reusability', 'Little shared design: choose 2 when less than 10% of the application was designed with more than one user''s needs in mind.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Reusability', 'More shared design: choose 3 when 10% or more of the application was designed with more than one user''s needs in mind.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Reusability', 'Packaged for reuse, source customisation: choose 4 when the application is packaged or documented for reuse and users adapt it at source code level.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Reusability', 'Packaged for reuse, parameter customisation: choose 5 when the application is packaged or documented for reuse and users adapt it by maintaining parameters.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Installation Ease', 'No special needs: choose 0 when the users stated no installation requirements and no special setup is needed.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Installation Ease', 'Special setup only: choose 1 when the users stated no requirements but installation needs a special setup.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Installation Ease', 'Guides provided, conversion minor: choose 2 when conversion and installation requirements were stated and tested guides are provided, but the conversion impact is not important.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Installation Ease', 'Guides provided, conversion important: choose 3 when conversion and installation guides are provided and tested and the impact of conversion is important.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Installation Ease', 'Automated tools, conversion minor: choose 4 when, beyond tested guides, automated conversion and installation tools are provided and tested, and the conversion impact is not important.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Installation Ease', 'Automated tools, conversion important: choose 5 when automated conversion and installation tools are provided and tested and the impact of conversion is important.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Operational Ease', 'Nothing special: choose 0 when no operational features beyond normal backup procedures were asked for.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Operational Ease', 'One point: choose 1 when the features score one point; start-up, backup and recovery needing operator help count one, without operator help two, and less media handling or less paper handling count one each.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Operational Ease', 'Two points: choose 2 when the operational features described for degree 1 add up to two points.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Operational Ease', 'Three points: choose 3 when the operational features described for degree 1 add up to three points.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Operational Ease', 'Four points: choose 4 when the operational features described for degree 1 add up to four points.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Operational Ease', 'Unattended operation: choose 5 when the application runs unattended, needing an operator only to start and stop it, and recovers from errors automatically.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Multiple Sites', 'One site: choose 0 when the requirements do not ask for more than one user site or installation.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Multiple Sites', 'Identical environments: choose 1 when several sites were considered in design and the application runs only on identical hardware and software.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Multiple Sites', 'Similar environments: choose 2 when several sites were considered in design and the application runs on similar hardware and software.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Multiple Sites', 'Different environments: choose 3 when several sites were considered in design and the application runs on different hardware and software.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Multiple Sites', 'Supported sites, same or similar environments: choose 4 when documentation and a support plan for multiple sites are provided and tested, and the sites are as for degree 1 or 2.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Multiple Sites', 'Supported sites, different environments: choose 5 when documentation and a support plan for multiple sites are provided and tested, and the sites differ as for degree 3.');

INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Facilitate Change', 'No change features: choose 0 when the application offers neither flexible queries nor user-maintained control data.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Facilitate Change', 'One point: choose 1 when the change features score one point; a flexible query facility counts one for simple, two for average and three for complex requests, and user-maintained control tables count one, or two if changes take effect at once.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Facilitate Change', 'Two points: choose 2 when the change features described for degree 1 add up to two points.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Facilitate Change', 'Three points: choose 3 when the change features described for degree 1 add up to three points.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Facilitate Change', 'Four points: choose 4 when the change features described for degree 1 add up to four points.');
INSERT INTO tqmxv_vaf_aid (fqm_xv_gsc, fqm_xv_desc) VALUES ('Facilitate Change', 'Five or more points: choose 5 when the change features described for degree 1 add up to five points or more.');
